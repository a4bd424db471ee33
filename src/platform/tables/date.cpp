/*
 * Holds a day as one Julian day number, with 0 for the empty date, and uses the chrono calendar to
 * put it together or take it apart. Numbers enter through `fromJulian`, which admits the years 1
 * to 9999 only, so the getters need to test for nothing but emptiness.
 */
#include "platform/tables/date.hpp"

#include "platform/tables/text.hpp"

#include <cassert>
#include <chrono>
#include <ctime>

namespace tables {
namespace {

namespace chrono = std::chrono;

// The Julian number of 01/01/1970, the day from which `sys_days` counts.
constexpr std::int32_t julianOf1970 = 2440588;
constexpr std::int32_t firstJulian = 1721426; // 01/01/0001
constexpr std::int32_t lastJulian = 5373484;  // 12/31/9999

chrono::year_month_day calendarDay(std::int32_t julian) {
    return chrono::sys_days(chrono::days(julian - julianOf1970));
}

std::string zeroFilled(int number, std::size_t width) {
    return padLeft(std::to_string(number), width, '0');
}

} // namespace

Date::Date(int year, int month, int day) : Date(checked(year, month, day).value_or(Date())) {
    assert(!empty());
}

std::optional<Date> Date::checked(int year, int month, int day) {
    // The ranges come first because chrono's month and day types hold only small numbers reliably;
    // `ok` then turns away days such as 02/30.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    const chrono::year_month_day date = chrono::year(year) / month / day;
    if (!date.ok())
        return std::nullopt;
    return fromJulian(static_cast<std::int32_t>(chrono::sys_days(date).time_since_epoch().count()) +
                      julianOf1970);
}

Date Date::fromJulian(std::int32_t julian) {
    Date date;
    if (julian >= firstJulian && julian <= lastJulian)
        date.julian_ = julian;
    return date;
}

Date Date::today() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = *std::localtime(&now);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int Date::year() const {
    return empty() ? 0 : static_cast<int>(calendarDay(julian_).year());
}

int Date::month() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(julian_).month()));
}

int Date::day() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(calendarDay(julian_).day()));
}

std::string Date::text() const {
    return empty() ? "" : zeroFilled(month(), 2) + '/' + zeroFilled(day(), 2) + '/' + zeroFilled(year(), 4);
}

std::string Date::digits() const {
    // 03/05/2024 gives 20240000 + 300 + 5 = 20240305. The filling matters for early years: year 33
    // gives 330305, written 00330305.
    return empty() ? std::string(8, ' ') : zeroFilled(year() * 10000 + month() * 100 + day(), 8);
}

} // namespace tables
