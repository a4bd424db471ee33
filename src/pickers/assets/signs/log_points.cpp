/*
 * Converts a sign's position between miles and feet. The two fill functions treat zero as missing
 * and leave any other value alone, while the measurement from an intersection overwrites both
 * fields.
 */
#include "pickers/assets/signs/log_points.hpp"

#include "platform/tables/text.hpp"

using tables::roundTo;

namespace pickers {
namespace {

constexpr double feetPerMile = 5280;

// Rounds to four decimals: 2640 feet give 0.5, and 100 feet give 0.0189.
double inMiles(double feet) {
    return roundTo(feet / feetPerMile, 4);
}

} // namespace

void fillLogFeet(tables::Cursor& sign) {
    if (sign.number("log_feet") == 0)
        sign.set("log_feet", roundTo(sign.number("log_point") * feetPerMile, 0));
}

void fillLogPoint(tables::Cursor& sign) {
    if (sign.number("log_point") == 0)
        sign.set("log_point", inMiles(sign.number("log_feet")));
}

// Both distances are text and are added as feet: "100" and "50" give 150 feet, or 0.0284 miles.
void measureFromIntersection(tables::Cursor& sign) {
    const double feet = tables::val(sign.text("inter_rout")) + tables::val(sign.text("offset"));
    sign.set({{"log_point", inMiles(feet)}, {"log_feet", roundTo(feet, 4)}});
}

} // namespace pickers
