#pragma once

#include <QList>
#include <QPointF>

#include <string_view>
#include <vector>

namespace geo {

/// The shapes of a shapefile, in the file's own coordinates.
struct Shapefile {
    /// Areas count as the lines of their rings.
    enum class Kind { Points, Lines };

    /// Reads the file, named as for `tables::resolvePath`. Throws an `Error` when it is missing or damaged.
    static Shapefile Open(std::string_view name);

    Kind kind = Kind::Points;
    /// Each line, each ring of an area, or each group of points.
    std::vector<QList<QPointF>> parts;
};

} // namespace geo
