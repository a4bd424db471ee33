#pragma once

#include "platform/tables/storage/record.hpp"

#include <functional>

namespace tables {

/// A compiled part of an expression, of a type that is known before any record is seen.
struct Term {
    /// Gives code page bytes, which last until the next call.
    using Text = std::function<std::string_view(const RecordView&)>;
    /// Every other type is worked with as a number; see `RecordView::number`.
    using Number = std::function<double(const RecordView&)>;

    /// Stands for the width of a text that has no bound.
    static constexpr std::size_t anyWidth = 240;

    Value::Type type = Value::Type::Text;
    Text text;
    Number number;
    std::size_t width = 0;                   ///< the most characters that a text can have
    const Column* column = nullptr;          ///< when it is just a field
    std::optional<double> constant;          ///< when it is just a number
    std::optional<std::string> constantText; ///< code page bytes, when it is just a text
    std::vector<Text> joins; ///< the texts that it is, one after the other, when they are joined

    bool isText() const { return type == Value::Type::Text; }
    bool isDay() const { return type == Value::Type::Date || type == Value::Type::DateTime; }
};

inline Term textTerm(std::size_t width, Term::Text text) {
    return {.text = std::move(text), .width = width};
}

inline Term numberTerm(Value::Type type, Term::Number number) {
    return {.type = type, .number = std::move(number)};
}

// Each of these throws `Error`, with a reason that can follow a colon, when it cannot make the term.

Term constantTerm(const Value& value);
Term fieldTerm(const Column& column);
/// `sign` is one of + - * /.
Term arithmetic(char sign, Term left, Term right);
Term comparison(std::string_view sign, Term left, Term right);
Term both(Term left, Term right);
Term either(Term left, Term right);
Term negation(Term operand);
/// `name` is in upper case.
Term functionCall(std::string_view name, std::vector<Term> arguments);

void requireType(const Term& term, Value::Type type);

/// Calls `use` with something that gives the text's bytes for a record as `Term::Text` does, but reads a
/// character field or a constant directly rather than through a further call.
template <class Use>
auto withText(Term& term, Use use) {
    if (term.constantText)
        return use([bytes = *term.constantText](const RecordView&) -> std::string_view { return bytes; });
    if (term.column && term.column->field.type == FieldType::Character)
        return use([column = term.column](const RecordView& record) { return column->in(record.bytes); });
    return use(std::move(term.text));
}

} // namespace tables
