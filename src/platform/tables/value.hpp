#pragma once

#include "platform/tables/date.hpp"

#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>

namespace tables {

/// What a field or a variable holds, and what an expression gives.
class Value {
public:
    enum class Type { Text, Number, Date, DateTime, Logical };

    Value() = default; ///< the empty text
    Value(std::string text) : held_(std::move(text)) {}
    Value(std::string_view text) : held_(std::string(text)) {}
    Value(const char* text) : held_(std::string(text)) {}
    Value(double number) : held_(number) {}
    Value(int number) : held_(static_cast<double>(number)) {}
    Value(Date date) : held_(date) {}
    Value(DateTime moment) : held_(moment) {}
    Value(bool flag) : held_(flag) {}

    Type type() const { return static_cast<Type>(held_.index()); }

    // Each throws `Error` when the value is of another type.
    const std::string& text() const;
    double number() const;
    Date date() const; ///< of a date-time too
    DateTime dateTime() const;
    bool logical() const;

    /// All blanks, zero, the empty date or false.
    bool isBlank() const;

    /// As a user reads it: text without trailing blanks, MM/DD/YYYY, T or F.
    std::string display(int decimals = 2) const;

    /// Texts are equal when they differ only in trailing blanks. Values of two types are never equal.
    bool operator==(const Value& other) const;

private:
    std::variant<std::string, double, Date, DateTime, bool> held_;
};

/// Orders two values of one type: below, at or above zero.
int compare(const Value& a, const Value& b);

std::ostream& operator<<(std::ostream& out, const Value& value);

} // namespace tables
