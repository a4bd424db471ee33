/*
 * Joins conditions and writes their values out as constants of the table language. Values match
 * the `?` marks by order alone, so `&=` appends conditions and values in the same order, and
 * `text` then fills the marks from left to right.
 */
#include "platform/tables/filter.hpp"

#include "platform/tables/text.hpp"

namespace tables {
namespace {

// A text with both marks is split at its first double one, and the rest goes through here again:
// a"b'c becomes ("a"+'"'+"b'c").
std::string textConstant(const std::string& text) {
    const std::size_t quote = text.find('"');
    if (quote == std::string::npos)
        return '"' + text + '"';
    if (text.find('\'') == std::string::npos)
        return '\'' + text + '\'';
    // The language has no escapes: a text with both quotation marks is joined from pieces.
    return "(\"" + text.substr(0, quote) + "\"+'\"'+" + textConstant(text.substr(quote + 1)) + ')';
}

std::string numberConstant(double number) {
    std::string text = fixed(number, 8);
    // 12.50000000 becomes 12.5, while 3.00000000 becomes "3." and then loses its point too.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

std::string dateConstant(Date date) {
    // The later dash goes in first, so that it does not shift the place of the other: 20240131
    // becomes {^2024-01-31}.
    return date.empty() ? "{}" : "{^" + date.digits().insert(6, "-").insert(4, "-") + '}';
}

std::string constant(const Value& value) {
    switch (value.type()) {
    case Value::Type::Text:
        return textConstant(value.text());
    case Value::Type::Number:
        return numberConstant(value.number());
    case Value::Type::Logical:
        return value.logical() ? ".T." : ".F.";
    default:
        return dateConstant(value.date());
    }
}

} // namespace

Filter::Filter(std::string condition, std::vector<Value> values)
    : condition_(std::move(condition)), values_(std::move(values)) {
    if (isBlank(condition_))
        condition_.clear();
}

Filter& Filter::operator&=(const Filter& other) {
    if (other.empty())
        return *this;
    // .AND. binds tighter than .OR., so "a .OR. b" joined with "c" has to become "(a .OR. b) .AND.
    // c". An .OR. inside a quoted text merely brings needless brackets.
    const auto operand = [](const std::string& condition) {
        return upper(condition).find(".OR.") == std::string::npos ? condition : '(' + condition + ')';
    };
    condition_ = empty() ? other.condition_ : operand(condition_) + " .AND. " + operand(other.condition_);
    const std::vector<Value> added = other.values_; // `other` may be this filter
    values_.insert(values_.end(), added.begin(), added.end());
    return *this;
}

std::string Filter::text() const {
    std::string text;
    auto value = values_.begin();
    char closing = 0;
    for (const char letter : condition_) {
        // A `?` inside a quoted text is plain text and uses up no value; one beyond the last value
        // stays as it is.
        if (closing == 0 && letter == '?' && value != values_.end()) {
            text += constant(*value++);
            continue;
        }
        if (letter == closing)
            closing = 0;
        else if (closing == 0 && (letter == '"' || letter == '\'' || letter == '['))
            closing = letter == '[' ? ']' : letter;
        text += letter;
    }
    return text;
}

} // namespace tables
