/*
 * Turns doubles into decimal text and reads such text back. Below 1e14 once scaled, `fixed` scales
 * a number to a whole count of its last decimal place and writes that count digit by digit; larger
 * ones go to `fixedLong`. `str` fits the result of `fixed` into a column, and `roundTo` rounds by
 * passing the text of `fixed` through `val`, so a rounded number is the one that its text reads
 * as.
 */
#include "platform/tables/code_page.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace tables {
namespace {

constexpr int mostDecimals = 18;
constexpr std::array<double, mostDecimals + 1> powersOfTen{
    1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};

/// For numbers with more digits than scaling keeps exact: the shortest text that reads back as the number.
std::string fixedLong(double number, int decimals) {
    std::array<char, 400> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    std::string text(first, std::to_chars(first, last, number, std::chars_format::fixed).ptr);
    // An infinity or a NaN has no digits to pad, so its text goes back as it is.
    if (!std::isfinite(number))
        return text;
    const std::size_t point = text.find('.');
    const int present = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    if (present > decimals)
        return {first, std::to_chars(first, last, number, std::chars_format::fixed, decimals).ptr};
    if (present == 0 && decimals > 0)
        text += '.';
    // 0.1 at 18 decimals lands here as "0.1" and gains 17 zeros; asking `to_chars` for 18 places
    // would have shown the double's own tail, 0.100000000000000006.
    return text.append(decimals - present, '0');
}

} // namespace

// With two decimals, 1.005 scales to just under 100.5, the nudge lifts it over, and 101 units are
// written as "1.01".
std::string fixed(double number, int decimals) {
    decimals = std::clamp(decimals, 0, mostDecimals);
    const double scaled = std::abs(number) * powersOfTen[decimals];
    if (!std::isfinite(scaled) || scaled >= 1e14)
        return fixedLong(number, decimals);

    // 1.005 is held as 1.00499...; a nudge of two last places lets it round as it reads.
    auto units = static_cast<std::uint64_t>(std::llround(scaled * (1 + 4e-16)));
    // A number that rounds to nothing loses its sign: -0.001 at two decimals is "0.00".
    const bool negative = number < 0 && units != 0;
    std::array<char, 24> buffer{};
    auto first = buffer.end();
    // Runs from the last digit to the first, and goes on past the last unit until the digit before
    // the point is written: 5 units at two decimals give "0.05".
    for (int place = 0; place <= decimals || units != 0; ++place, units /= 10) {
        if (place == decimals && place != 0)
            *--first = '.';
        *--first = static_cast<char>('0' + units % 10);
    }
    if (negative)
        *--first = '-';
    return {first, buffer.end()};
}

double roundTo(double number, int decimals) {
    // `val` would read the text of an infinity as 0, so what is not finite is passed through.
    return std::isfinite(number) ? val(fixed(number, decimals)) : number;
}

std::string str(double number, int width, int decimals) {
    const auto room = static_cast<std::size_t>(std::max(width, 0));
    std::string text = fixed(number, decimals);
    // Gives up the zero before the point first: 0.5 in a width of 2 becomes ".5", and -0.5 in 3
    // becomes "-.5". What is still too long is starred, never shortened, so 123.4 with one decimal
    // in a width of 3 is "***".
    if (text.size() > room && (text.starts_with("0.") || text.starts_with("-0.")))
        text.erase(text.find('0'), 1);
    if (text.size() > room || !std::isfinite(number))
        text.assign(room, '*');
    text.insert(0, room - text.size(), ' ');
    return text;
}

// Reads as far as the text looks like a number: "12.5abc" is 12.5, and text without digits is 0.
double val(std::string_view text) {
    text = codepage::trimLeft(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);

    std::uint64_t units = 0;
    std::size_t digits = 0;
    std::size_t decimals = 0;
    bool pastPoint = false;
    for (const char letter : text) {
        if (letter >= '0' && letter <= '9') {
            // May wrap round after 19 digits, which does no harm: past 15 digits the text itself
            // is read again below.
            units = units * 10 + static_cast<unsigned>(letter - '0');
            ++digits;
            decimals += pastPoint ? 1 : 0;
        } else if (letter == '.' && !pastPoint) {
            pastPoint = true;
        } else {
            break;
        }
    }

    double number = 0;
    if (digits <= 15) // both parts are exact, so their quotient is the nearest double
        number = static_cast<double>(units) / powersOfTen[decimals];
    else
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    // Keeps "-0" from becoming a negative zero.
    return negative && number != 0 ? -number : number;
}

} // namespace tables
