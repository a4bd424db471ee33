/*
 * Reads a shapefile through shapelib and flattens its shapes into lists of points. `Open` checks
 * that the file exists, takes one kind for the whole file from its header, then reads the shapes
 * by index and appends their parts to one vector, so the bounds between shapes are not kept. The
 * handles free themselves when an error is thrown midway.
 */
#include "platform/geo/maps/shapefile.hpp"

#include "platform/geo/error.hpp"
#include "platform/tables/paths.hpp"

#include <shapefil.h>

#include <cmath>
#include <memory>

namespace geo {
namespace {

using File = std::unique_ptr<SHPInfo, decltype(&SHPClose)>;
using Shape = std::unique_ptr<SHPObject, decltype(&SHPDestroyObject)>;

File openQuietly(const tables::Path& path) {
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    // The default hook prints to the error stream; here a failure shows only as a null handle or
    // shape.
    hooks.Error = [](const char*) {};
    return {SHPOpenLL(path.string().c_str(), "rb", &hooks), SHPClose};
}

Shapefile::Kind kindOf(int type) {
    switch (type) {
    case SHPT_ARC:
    case SHPT_ARCZ:
    case SHPT_ARCM:
    case SHPT_POLYGON:
    case SHPT_POLYGONZ:
    case SHPT_POLYGONM:
    case SHPT_MULTIPATCH:
        return Shapefile::Kind::Lines;
    default:
        return Shapefile::Kind::Points;
    }
}

/// Point shapes have no list of parts; they make one part.
void appendParts(const SHPObject& shape, std::vector<QList<QPointF>>& parts) {
    // Part 0 is the list added before the loop. With 8 vertices and parts starting at 0 and 5,
    // vertices 0 to 4 fill the first list and 5 to 7 the second.
    int next = 1;
    parts.emplace_back();
    for (int vertex = 0; vertex < shape.nVertices; ++vertex) {
        if (next < shape.nParts && vertex == shape.panPartStart[next]) {
            parts.emplace_back();
            ++next;
        }
        // The check follows the split, so a part whose first vertex is dropped still gets its own
        // list.
        if (std::isfinite(shape.padfX[vertex]) && std::isfinite(shape.padfY[vertex]))
            parts.back().emplace_back(shape.padfX[vertex], shape.padfY[vertex]);
    }
}

} // namespace

Shapefile Shapefile::Open(std::string_view name) {
    const std::string subject = "The shapefile " + std::string(name);
    if (!tables::fileExists(name))
        throw Error(subject + " was not found.");
    const File file = openQuietly(tables::resolvePath(name));
    if (!file)
        throw Error(subject + " cannot be read, or its .shx file is missing.");

    int count = 0;
    int type = 0;
    SHPGetInfo(file.get(), &count, &type, nullptr, nullptr);
    Shapefile shapes{.kind = kindOf(type)};
    for (int index = 0; index < count; ++index) {
        const Shape shape(SHPReadObject(file.get(), index), SHPDestroyObject);
        if (!shape)
            throw Error(subject + " is damaged.");
        appendParts(*shape, shapes.parts);
    }
    return shapes;
}

} // namespace geo
