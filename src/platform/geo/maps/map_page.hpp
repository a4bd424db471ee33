#pragma once

#include "platform/geo/position.hpp"
#include "platform/geo/services.hpp"

#include <string>

namespace geo {

/// What a web map shows and does.
struct MapPage {
    Position centre;
    int zoom = 0;
    /// Whether a marker stands on the centre.
    bool marked = false;
    /// The file that gets a line for each click, named as for `tables::resolvePath`. Empty: clicks do
    /// nothing.
    std::string clickLog;
};

/// The page in HTML, with a map area of that many pixels. Throws an `Error` when the host is not set.
std::string mapPageText(const MapPage& page, const WebService& service, int width, int height);

} // namespace geo
