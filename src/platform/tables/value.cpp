/*
 * Gives typed access to what a value holds, and tests, shows and orders values by their type. The
 * type is the index of the variant's alternative, so the switches here depend on the alternatives
 * standing in the order of the Type enumeration. The accessors share one check, which throws an
 * error that shows the value when it holds another type.
 */
#include "platform/tables/value.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"

#include <ostream>

namespace tables {
namespace {

// The reference leads into the value itself. Calling display for the message cannot come back here
// in a circle, since it asks only for the type that is held.
template <class Wanted, class Held>
const Wanted& as(const Held& held, const Value& value, const char* wanted) {
    if (const Wanted* found = std::get_if<Wanted>(&held))
        return *found;
    throw Error("The value \"" + value.display() + "\" is not " + wanted + ".");
}

// Parts of a second are dropped: 3723999 milliseconds give 3723 seconds, shown as 01:02:03.
std::string clockText(std::int32_t milliseconds) {
    const auto twoDigits = [](int number) { return padLeft(std::to_string(number), 2, '0'); };
    const int seconds = milliseconds / 1000;
    return twoDigits(seconds / 3600) + ':' + twoDigits(seconds / 60 % 60) + ':' + twoDigits(seconds % 60);
}

template <class T>
int order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

const std::string& Value::text() const {
    return as<std::string>(held_, *this, "a text");
}

double Value::number() const {
    return as<double>(held_, *this, "a number");
}

Date Value::date() const {
    return type() == Type::DateTime ? dateTime().date : as<Date>(held_, *this, "a date");
}

DateTime Value::dateTime() const {
    return as<DateTime>(held_, *this, "a date with a time");
}

bool Value::logical() const {
    return as<bool>(held_, *this, "true or false");
}

bool Value::isBlank() const {
    switch (type()) {
    case Type::Text:
        return tables::isBlank(text());
    case Type::Number:
        return number() == 0;
    case Type::Logical:
        return !logical();
    // Dates and date-times both come here, and a date-time with an empty date is blank whatever
    // its time.
    default:
        return date().empty();
    }
}

std::string Value::display(int decimals) const {
    switch (type()) {
    case Type::Text:
        return trimRight(text());
    case Type::Number:
        return fixed(number(), decimals);
    case Type::Date:
        return date().text();
    case Type::DateTime:
        return isBlank() ? "" : date().text() + ' ' + clockText(dateTime().milliseconds);
    default:
        return logical() ? "T" : "F";
    }
}

bool Value::operator==(const Value& other) const {
    if (type() == Type::Text && other.type() == Type::Text)
        return trimRight(text()) == trimRight(other.text());
    // The variant compares the kind held first, so a date and a date-time of the same day differ.
    return held_ == other.held_;
}

int compare(const Value& a, const Value& b) {
    // The type of `a` decides, and the accessor throws when `b` does not fit. A date against a
    // date-time does fit, and then the time is left out.
    switch (a.type()) {
    case Value::Type::Text:
        return compareText(a.text(), b.text());
    case Value::Type::Number:
        return order(a.number(), b.number());
    case Value::Type::Date:
        return order(a.date(), b.date());
    case Value::Type::DateTime:
        return order(a.dateTime(), b.dateTime());
    default:
        return order(a.logical(), b.logical());
    }
}

std::ostream& operator<<(std::ostream& out, const Value& value) {
    if (value.type() == Value::Type::Text)
        return out << '"' << value.text() << '"';
    return out << value.display(8);
}

} // namespace tables
