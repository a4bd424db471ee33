#pragma once

#include "platform/tables/paths.hpp"

#include <string>
#include <vector>

namespace support {

/// The tags of a photograph; an empty one is left out.
struct Photograph {
    std::string dateTime;  ///< "2011:05:17 09:30:00"
    std::string latitude;  ///< the side, then degrees, minutes and seconds: "N 41/1 24/1 122/10"
    std::string longitude; ///< "W 83/1 15/1 0/1"
    bool signedRationals = false;
    int orientation = 1; ///< 6: to be turned clockwise by a quarter
};

/// Writes a JPEG file of 64 by 48 pixels.
void writePhotograph(const tables::Path& file, const Photograph& tags);

struct Vertex {
    double x;
    double y;
};

/// Writes a shapefile of points with its index, making the folder if need be.
void writeShapefile(const tables::Path& file, const std::vector<Vertex>& points);

} // namespace support
