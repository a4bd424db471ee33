#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace tables {

/// A calendar day, or the empty date, which sorts before every day.
class Date {
public:
    constexpr Date() = default;
    /// The day must exist; see `checked`.
    Date(int year, int month, int day);

    /// Nothing when there is no such day in the years 1 to 9999.
    static std::optional<Date> checked(int year, int month, int day);
    static Date fromJulian(std::int32_t julian);
    static Date today();

    bool empty() const { return julian_ == 0; }
    std::int32_t julian() const { return julian_; }
    int year() const;
    int month() const;
    int day() const;

    /// MM/DD/YYYY, or "" for the empty date.
    std::string text() const;
    /// YYYYMMDD, or eight blanks for the empty date.
    std::string digits() const;

    auto operator<=>(const Date&) const = default; // NOLINT(modernize-use-nullptr): misreads <=>

private:
    std::int32_t julian_ = 0;
};

struct DateTime {
    Date date;
    std::int32_t milliseconds = 0; ///< since midnight

    auto operator<=>(const DateTime&) const = default; // NOLINT(modernize-use-nullptr): misreads <=>
};

} // namespace tables
