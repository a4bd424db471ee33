#pragma once

namespace geo {

/// A point on the earth in decimal degrees, negative for south and west.
struct Position {
    double latitude = 0;
    double longitude = 0;

    bool operator==(const Position&) const = default;
};

} // namespace geo
