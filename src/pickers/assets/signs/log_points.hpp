#pragma once

#include "platform/tables/cursor.hpp"

// A sign's place along its road is kept twice: in miles as `log_point`, and in feet as `log_feet`.
namespace pickers {

/// Each works one figure out from the other, but only where it is still 0.
void fillLogFeet(tables::Cursor& sign);
void fillLogPoint(tables::Cursor& sign);

/// One client county types the distance of the intersection, in feet, as the intersecting route. That and the
/// offset give both figures, whatever they held.
void measureFromIntersection(tables::Cursor& sign);

} // namespace pickers
