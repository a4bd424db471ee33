/*
 * Copies records between two layouts by a plan made once. The constructor sorts each shown target
 * column that has a namesake in the source into byte runs, memos or values to be converted, and
 * `convert` works through the three lists for every record. The lists point into both layouts,
 * which must therefore outlive the converter. Target columns without a namesake keep their blank
 * bytes.
 */
#include "platform/tables/storage/converter.hpp"

#include "platform/tables/text.hpp"

#include <charconv>

namespace tables {
namespace {

using Type = Value::Type;

// The whole text must be a number: "12abc" and the empty text give nothing, where `val` would give
// 12 and 0.
std::optional<Value> numberIn(std::string_view text) {
    double number = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    return error == std::errc() && end == text.data() + text.size() ? std::optional<Value>(number)
                                                                    : std::nullopt;
}

/// Takes MM/DD/YYYY and YYYYMMDD.
std::optional<Value> dateIn(const std::string& text) {
    const bool slashed = text.size() == 10 && text[2] == '/' && text[5] == '/';
    const std::string digits = slashed ? text.substr(6) + text.substr(0, 2) + text.substr(3, 2) : text;
    if (digits.size() != 8 || digits.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    // Eight digits fit an `int`, so `stoi` cannot throw. 12/31/2024 has become 20241231 and splits
    // into 2024, 12 and 31.
    const int number = std::stoi(digits);
    return Date::checked(number / 10000, number / 100 % 100, number % 100);
}

std::optional<Value> logicalIn(const std::string& text) {
    if (text == "T" || text == "Y" || text == "F" || text == "N")
        return text == "T" || text == "Y";
    return std::nullopt;
}

std::optional<Value> parsed(const std::string& text, Type type) {
    if (type == Type::Number)
        return numberIn(text);
    return type == Type::Logical ? logicalIn(upper(text)) : dateIn(text);
}

/// A number or a date cut short would read as another one, so it is all or nothing.
std::optional<Value> written(const Value& value, const Field& from, const Field& to) {
    const auto fits = [&](const std::string& text) {
        // A memo field holds text of any length; its width is that of the pointer.
        return to.type == FieldType::Memo || static_cast<int>(text.size()) <= to.width;
    };
    std::string text = value.display(from.decimals);
    // A date too long as displayed gets a second chance as bare digits.
    if (!fits(text) && value.type() == Type::Date)
        text = value.date().digits();
    return fits(text) ? std::optional<Value>(text) : std::nullopt;
}

std::optional<Value> converted(const Value& value, const Field& from, const Column& to) {
    const std::optional<Type> type = to.valueType();
    if (!type)
        return std::nullopt;
    if (value.type() == Type::Text && *type == Type::Text)
        return trimRight(value.text());
    if (value.type() == Type::Text)
        return parsed(trim(value.text()), *type);
    if (*type == Type::Text)
        return written(value, from, to.field);
    if (value.type() == Type::Date && *type == Type::DateTime)
        return DateTime{value.date()};
    if (value.type() == Type::DateTime && *type == Type::Date)
        return value.date();
    return value.type() == *type ? std::optional(value) : std::nullopt;
}

} // namespace

Converter::Converter(const Layout& from, const Layout& to) : to_(to) {
    for (const Column& target : to.columns()) {
        const Column* source = target.hidden ? nullptr : from.find(target.field.name);
        if (!source)
            continue;
        const Field& a = source->field;
        const Field& b = target.field;
        // The record holds a mere pointer into the source's own memo file, which would mean
        // nothing in the target's, so the memo's content is carried even where the widths agree.
        if (a.type == b.type && target.pointsToMemo())
            memos_.push_back({source, &target});
        else if (a.type == b.type && a.width == b.width && a.decimals == b.decimals)
            copyUnchanged(*source, target);
        else
            changed_.push_back({source, &target});
    }
}

void Converter::copyUnchanged(const Column& from, const Column& to) {
    if (!runs_.empty()) {
        Run& last = runs_.back();
        // Fields that are neighbours in both records share one copy: widths 10 and 5 at offsets 1
        // and 11 on both sides become a single run of 15 bytes from 1.
        if (last.from + last.length == from.offset && last.to + last.length == to.offset) {
            last.length += to.width();
            return;
        }
    }
    runs_.push_back({from.offset, to.offset, to.width()});
}

void Converter::convert(const RecordView& source, Record& target) {
    // Starting from the blank record clears what a reused `target` held. Columns begin after the
    // deletion mark, so no run copies it, and a deleted source record comes out undeleted.
    // `losses_` is not reset, since it counts over all records.
    target.bytes = to_.blankRecord();
    target.newMemos.clear();
    misfit_.clear();
    for (const Run& run : runs_)
        source.bytes.copy(&target.bytes[run.to], run.length, run.from);
    // An empty memo adds nothing, and the pointer stays blank.
    for (const Pair& pair : memos_)
        if (Memo memo = source.memo(*pair.from); !memo.bytes.empty())
            target.newMemos.emplace(pair.to->offset, std::move(memo));
    for (const Pair& pair : changed_) {
        // A type that is carried unread cannot be converted, so it counts as lost unless its bytes
        // are blank.
        const bool survives = pair.from->valueType() ? carry(source.value(*pair.from), pair, target)
                                                     : isBlank(pair.from->in(source.bytes));
        losses_ += survives ? 0 : 1;
    }
}

// Returns whether the value came over whole. False does not mean that the field is blank: a
// shortened value may have been stored.
bool Converter::carry(const Value& value, const Pair& pair, Record& target) {
    if (value.isBlank())
        return true;
    const std::optional<Value> carried = converted(value, pair.from->field, *pair.to);
    if (!carried)
        return false;
    if (!target.trySet(*pair.to, *carried)) {
        // Kept rather than thrown, so that the caller chooses: `requireNumbersFit` has to be
        // called before the next `convert`, which clears it.
        misfit_ = tooWide(*pair.to, *carried).what();
        return false;
    }
    // `carried` has already lost the time of day, so the comparison below would not notice it.
    const bool timeLost =
        value.type() == Type::DateTime && carried->type() == Type::Date && value.dateTime().milliseconds != 0;
    // Reading the field back shows what storing did to the value: if 1.256 was stored as 1.26, the
    // two differ and the loss is counted.
    return !timeLost && target.view(nullptr).value(*pair.to) == *carried;
}

void Converter::requireNumbersFit() const {
    if (!misfit_.empty())
        throw Error(misfit_);
}

} // namespace tables
