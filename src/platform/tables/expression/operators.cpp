/*
 * Builds the terms for constants, fields and operators, from which larger expressions are put
 * together. Each function checks the types of its operands, then moves their closures into a new
 * one that calls them for a record. Logical results are numbers too, 1 or 0, so comparisons feed
 * `both`, `either` and `negation` just as sums feed one another. What is known early, such as a
 * constant or a column, is noted on the term so that later steps can read it directly.
 */
#include "platform/tables/code_page.hpp"
#include "platform/tables/expression/term.hpp"
#include "platform/tables/text.hpp"

namespace tables {
namespace {

using Type = Value::Type;

Error mismatch() {
    return Error{"the types of its values do not match"};
}

// Spends both operands, whose closures are moved out. A `combine` that returns a bool gives 1 or
// 0.
template <class Combine>
Term combined(Type type, Term& left, Term& right, Combine combine) {
    return numberTerm(type,
                      [a = std::move(left.number), b = std::move(right.number), combine](
                          const RecordView& record) -> double { return combine(a(record), b(record)); });
}

/// With `blanksLast`, which is what a minus between texts means, the left one's trailing blanks go to the
/// end.
Term joined(Term& left, Term& right, bool blanksLast) {
    // A plus keeps each text whole, so what it joins can be read one text after the other.
    std::vector<Term::Text> joins;
    if (!blanksLast) {
        // Must run before the texts are moved below. Taking over the pieces of an operand that is
        // itself joined keeps the list flat: for a + b + c the left side brings a and b, and the
        // result lists all three.
        for (const Term* each : {&left, &right}) {
            if (each->joins.empty())
                joins.push_back(each->text);
            else
                joins.insert(joins.end(), each->joins.begin(), each->joins.end());
        }
    }
    Term term = textTerm(left.width + right.width,
                         [a = std::move(left.text), b = std::move(right.text), blanksLast,
                          text = std::string()](const RecordView& record) mutable -> std::string_view {
                             const std::string_view first = a(record);
                             const std::string_view second = b(record);
                             // The length is the full sum even when blanks move: "AB  " minus "C"
                             // keeps 2 bytes, adds 1 and fills 2, giving "ABC  ".
                             text.resize(first.size() + second.size());
                             const std::size_t kept = first.copy(
                                 text.data(), blanksLast ? codepage::trimRight(first).size() : first.size());
                             const std::size_t filled = kept + second.copy(text.data() + kept, second.size());
                             // The string is reused, so without this the tail could show bytes of
                             // an earlier record. After a plus there is no tail to fill.
                             std::fill(text.begin() + static_cast<std::ptrdiff_t>(filled), text.end(), ' ');
                             return text;
                         });
    term.joins = std::move(joins);
    return term;
}

// A date plus or minus a number is a date, as is a number plus a date, and a date minus a date is
// a number. Any other mix throws, including two dates added, a number minus a date, and any
// `DateTime`.
Type typeOfSum(char sign, const Term& left, const Term& right) {
    if (right.type == Type::Number && (left.type == Type::Number || left.type == Type::Date))
        return left.type;
    if (right.type == Type::Date && left.type == (sign == '+' ? Type::Number : Type::Date))
        return sign == '+' ? Type::Date : Type::Number;
    throw mismatch();
}

} // namespace

// Called before a term's `text` or `number` is moved, because the one that does not fit its type
// is empty.
void requireType(const Term& term, Value::Type type) {
    if (term.type != type)
        throw mismatch();
}

Term constantTerm(const Value& value) {
    if (value.type() == Type::Text) {
        std::string bytes = toCodePage(value.text());
        // The closure takes its own copy, as `bytes` is moved away on the next line. They are in
        // the code page so that they compare with the bytes of records.
        Term term = textTerm(bytes.size(), [bytes](const RecordView&) -> std::string_view { return bytes; });
        term.constantText = std::move(bytes);
        return term;
    }
    const double number = asNumber(value);
    Term term = numberTerm(value.type(), [number](const RecordView&) { return number; });
    term.constant = number;
    return term;
}

Term fieldTerm(const Column& column) {
    const std::optional<Type> type = column.valueType();
    if (!type)
        throw Error("the field " + column.field.name + " is of a type that this program does not use");
    Term term;
    if (column.field.type == FieldType::Character)
        term =
            textTerm(column.width(), [&column](const RecordView& record) { return column.in(record.bytes); });
    else if (column.field.type == FieldType::Memo)
        term =
            textTerm(Term::anyWidth,
                     [&column, text = std::string()](const RecordView& record) mutable -> std::string_view {
                         // Kept in the closure so that the returned view stays valid until the
                         // next call.
                         return text = record.memo(column).bytes;
                     });
    else
        term = numberTerm(*type, [&column](const RecordView& record) { return record.number(column); });
    // Lets `withText` read the field directly, and STR and the padding functions use its width or
    // decimals. The closures refer to the column as well, so it must outlive the term.
    term.column = &column;
    return term;
}

Term arithmetic(char sign, Term left, Term right) {
    if (sign == '+' || sign == '-') {
        if (left.isText() && right.isText())
            return joined(left, right, sign == '-');
        const Type type = typeOfSum(sign, left, right);
        return sign == '+' ? combined(type, left, right, std::plus())
                           : combined(type, left, right, std::minus());
    }
    requireType(left, Type::Number);
    requireType(right, Type::Number);
    if (sign == '*')
        return combined(Type::Number, left, right, std::multiplies());
    // A division by zero gives 0 rather than infinity, so one such record does not upset a report
    // or key.
    return combined(Type::Number, left, right, [](double a, double b) { return b == 0 ? 0 : a / b; });
}

Term comparison(std::string_view sign, Term left, Term right) {
    // A date may be compared with a date and time; otherwise the types must be the same.
    if (left.type != right.type && !(left.isDay() && right.isDay()))
        throw mismatch();
    const bool unequal = sign == "<>" || sign == "!=" || sign == "#";
    // The sign becomes three answers, for less, greater and equal. With "<=" `below` and `equal`
    // are true, so 3 against 5 holds and 5 against 3 does not. "<>" and "!=" are singled out
    // first, as their characters alone would mislead these tests.
    const bool below = unequal || sign.starts_with('<');
    const bool above = unequal || sign.starts_with('>');
    const bool equal = !unequal && sign.ends_with('=');
    const auto holds = [=](auto a, auto b) { return a < b ? below : a > b ? above : equal; };

    if (!left.isText())
        return combined(Type::Logical, left, right, holds);
    // Nested so that the closure is built for the exact way each side is read, sparing a further
    // call per record for fields and constants.
    return withText(left, [&](auto a) {
        return withText(right, [&](auto b) {
            return numberTerm(
                Type::Logical,
                [a = std::move(a), b = std::move(b), holds](const RecordView& record) -> double {
                    return holds(codepage::compare(a(record), b(record)), 0);
                });
        });
    });
}

Term both(Term left, Term right) {
    requireType(left, Type::Logical);
    requireType(right, Type::Logical);
    // The right side is not evaluated when the left one is false.
    return numberTerm(Type::Logical,
                      [a = std::move(left.number), b = std::move(right.number)](
                          const RecordView& record) -> double { return a(record) != 0 && b(record) != 0; });
}

Term either(Term left, Term right) {
    requireType(left, Type::Logical);
    requireType(right, Type::Logical);
    return numberTerm(Type::Logical,
                      [a = std::move(left.number), b = std::move(right.number)](
                          const RecordView& record) -> double { return a(record) != 0 || b(record) != 0; });
}

Term negation(Term operand) {
    requireType(operand, Type::Logical);
    return numberTerm(Type::Logical, [a = std::move(operand.number)](const RecordView& record) -> double {
        return a(record) == 0;
    });
}

} // namespace tables
