/*
 * Compiles the text of an expression over a table's records into a `Term`, and evaluates terms on
 * a record. The parser eats the text from the front, with one method for each level of precedence,
 * and binds names to columns and question marks to values as it meets them. Its errors give a bare
 * reason, which `compile` wraps with the expression and the table's file. A `Condition` is a
 * compiled filter that must come out logical.
 */
#include "platform/tables/expression/expression.hpp"

#include "platform/tables/code_page.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>

namespace tables {
namespace {

// Brackets, arguments, signs and denials each go deeper into the call stack, so this limit keeps a
// long run of them from exhausting it.
constexpr int deepestNesting = 100;

bool isDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool isNameLetter(char letter) {
    // Bytes from 0x80 up count as letters, so accented names stay whole. Setting bit 0x20 folds a
    // capital onto its small letter, as 0x41 onto 0x61.
    return isDigit(letter) || letter == '_' || (letter & 0x80) != 0 ||
           ((letter | 0x20) >= 'a' && (letter | 0x20) <= 'z');
}

/// Recursive descent, from the operator that binds least to the operands. No word is reserved: a name is a
/// function when a bracket follows it, and a field otherwise.
class Parser {
public:
    // Text, layout and values are only referred to, so they must outlive the parser.
    Parser(std::string_view text, const Layout& layout, const std::vector<Value>& values)
        : rest_(text), layout_(layout), values_(values) {}

    Term whole() {
        Term term = alternatives();
        skipBlanks();
        if (!rest_.empty())
            throw unexpected();
        if (!values_.empty())
            throw Error("it has more values than question marks");
        return term;
    }

private:
    Term alternatives() {
        Term term = requirements();
        while (take(".OR."))
            term = either(std::move(term), requirements());
        return term;
    }

    Term requirements() {
        Term term = denial();
        while (take(".AND."))
            term = both(std::move(term), denial());
        return term;
    }

    // Binds less than a comparison: `!a = b` denies the whole of `a = b`.
    Term denial() { return take(".NOT.") || take("!") ? negation(nested(&Parser::denial)) : relation(); }

    Term relation() {
        Term term = sum();
        // A longer sign must come before the one it begins with; were `<` tried first, `<=` would
        // leave its `=` behind. Only one comparison is taken, so `a = b = c` fails at the second
        // sign.
        for (const std::string_view sign : {"==", "<>", "!=", "<=", ">=", "=", "#", "<", ">"})
            if (take(sign))
                return comparison(sign, std::move(term), sum());
        return term;
    }

    Term sum() {
        Term term = product();
        // Folding from the left makes 8 - 3 - 2 into (8 - 3) - 2 = 3. The zero character from
        // `takeOneOf` ends the loop.
        while (const char sign = takeOneOf("+-"))
            term = arithmetic(sign, std::move(term), product());
        return term;
    }

    Term product() {
        Term term = operand();
        while (const char sign = takeOneOf("*/"))
            term = arithmetic(sign, std::move(term), operand());
        return term;
    }

    Term operand() {
        // A sign is worked as a sum with zero and takes in only the next operand: -2 * 3 becomes
        // (0 - 2) * 3.
        if (const char sign = takeOneOf("+-"))
            return arithmetic(sign, constantTerm(0), nested(&Parser::operand));
        if (take("(")) {
            Term term = nested(&Parser::alternatives);
            expect(")");
            return term;
        }
        if (const std::optional<Value> value = constant())
            return constantTerm(*value);
        // Constants have been tried by now, so a name cannot begin with a digit: `2nd` reads as
        // the number 2 and fails at `nd`.
        const std::string_view name = takeWhile(isNameLetter);
        if (name.empty())
            throw unexpected();
        if (take("("))
            return functionCall(upper(name), arguments());
        if (const Column* column = layout_.find(name))
            return fieldTerm(*column);
        throw MissingField("there is no field " + std::string(name), layout_.file(), std::string(name));
    }

    std::vector<Term> arguments() {
        std::vector<Term> terms;
        if (take(")"))
            return terms;
        do
            terms.push_back(nested(&Parser::alternatives));
        while (take(","));
        expect(")");
        return terms;
    }

    std::optional<Value> constant() {
        if (take(".T."))
            return true;
        if (take(".F."))
            return false;
        if (take("?"))
            return nextValue();
        // There is no escape, so a text cannot hold its own closing mark; it has to be quoted with
        // another kind.
        if (const char quote = takeOneOf("\"'["))
            return takeUpTo(quote == '[' ? ']' : quote);
        if (take("{"))
            return day(takeUpTo('}'));
        // The failed takes above have already skipped the blanks, so the front is the operand's
        // first character.
        if (!rest_.empty() && (isDigit(rest_.front()) || atFraction()))
            return number();
        return std::nullopt;
    }

    Value nextValue() {
        if (values_.empty())
            throw Error("it has more question marks than values");
        const Value& value = values_.front();
        // Values are used up in the order in which the question marks are written; `whole` refuses
        // any left over.
        values_ = values_.subspan(1);
        return value;
    }

    // The point of "1.AND." belongs to the operator.
    bool atFraction() const { return rest_.size() > 1 && rest_[0] == '.' && isDigit(rest_[1]); }

    double number() {
        std::string digits(takeWhile(isDigit));
        if (atFraction() && take("."))
            digits.append(".").append(takeWhile(isDigit));
        return val(digits);
    }

    /// Nothing, or ^YYYY-MM-DD.
    static Date day(std::string_view text) {
        if (isBlank(text))
            return {};
        const auto part = [&](std::size_t at, std::size_t width) {
            return static_cast<int>(val(text.substr(at, width)));
        };
        // In ^2024-03-05 the year starts at 1, the month at 6 and the day at 9. A day that does
        // not exist falls through to the error.
        if (text.size() == 11 && text.front() == '^')
            if (const std::optional<Date> date = Date::checked(part(1, 4), part(6, 2), part(9, 2)))
                return *date;
        throw Error("{" + std::string(text) + "} is not a date");
    }

    Term nested(Term (Parser::*part)()) {
        // The hundredth level still passes and the next throws. A throw leaves the depth as it is,
        // which does not matter, since it ends the parse.
        if (++depth_ > deepestNesting)
            throw Error("it is nested too deeply");
        Term term = (this->*part)();
        --depth_;
        return term;
    }

    void skipBlanks() {
        takeWhile([](char letter) { return isBlank({&letter, 1}); });
    }

    bool take(std::string_view token) {
        skipBlanks();
        // Only the text is raised to capitals, so a token must be given in capitals: `.and.` then
        // matches `.AND.`. Blanks before it are skipped even when it is not found.
        const bool found = std::ranges::equal(rest_.substr(0, token.size()), token, {}, codepage::upper);
        rest_.remove_prefix(found ? token.size() : 0);
        return found;
    }

    char takeOneOf(std::string_view letters) {
        const auto found = std::ranges::find_if(letters, [this](char letter) { return take({&letter, 1}); });
        return found == letters.end() ? '\0' : *found;
    }

    std::string_view takeWhile(bool (*belongs)(char)) {
        const std::string_view taken(rest_.begin(), std::ranges::find_if_not(rest_, belongs));
        rest_.remove_prefix(taken.size());
        return taken;
    }

    std::string_view takeUpTo(char closing) {
        // Without a closing mark everything left is taken, and `expect` then throws because the
        // text ends too soon.
        const std::string_view taken = rest_.substr(0, rest_.find(closing));
        rest_.remove_prefix(taken.size());
        expect({&closing, 1});
        return taken;
    }

    void expect(std::string_view token) {
        if (!take(token))
            throw unexpected();
    }

    Error unexpected() const {
        return Error{rest_.empty() ? "it ends too soon"
                                   : "it makes no sense from " + std::string(rest_) + " on"};
    }

    std::string_view rest_;
    const Layout& layout_;
    std::span<const Value> values_;
    int depth_ = 0;
};

Error cannotEvaluate(std::string_view expression, const Layout& layout, const std::string& reason) {
    return Error{"Cannot evaluate \"" + std::string(expression) + "\" on " + pathText(layout.file()) + ": " +
                 reason + "."};
}

} // namespace

Term compile(std::string_view expression, const Layout& layout, const std::vector<Value>& values) {
    try {
        return Parser(expression, layout, values).whole();
    } catch (const MissingField& reason) {
        throw MissingField(cannotEvaluate(expression, layout, reason.what()).what(), reason.table(),
                           reason.field());
    } catch (const Error& reason) {
        throw cannotEvaluate(expression, layout, reason.what());
    }
}

Value evaluate(const Term& term, const RecordView& record) {
    // Text terms yield code page bytes, which are converted here; the rest, logicals included,
    // yield a number that `term.type` turns back into the right kind of value.
    return term.isText() ? Value(fromCodePage(term.text(record)))
                         : fromNumber(term.number(record), term.type);
}

Condition::Condition(const Filter& filter, const Layout& layout) {
    if (filter.empty())
        return;
    Term term = compile(filter.condition(), layout, filter.values());
    // Checked once here, so that the number function alone can be kept as the test.
    if (term.type != Value::Type::Logical)
        throw cannotEvaluate(filter.condition(), layout, "it is not a condition");
    test_ = std::move(term.number);
}

} // namespace tables
