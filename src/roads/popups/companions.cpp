/*
 * Builds the lists that carry a chosen road's fields into the record being edited. In a copy with
 * two names the first is the field filled and the second the road's own; a single name serves for
 * both. Several public sets are put together from the private ones or from each other, so a change
 * in a shared set reaches every table built on it.
 */
#include "roads/popups/companions.hpp"

using namespace shell;

namespace roads::companions {
namespace {

/// As the roadside inventories name a road.
Copies inventoryRoad() {
    return {copy("route_no", "route"), copy("road_name", "roadname"), copy("loccode"), copy("fromloc")};
}

/// As the work sheets describe a stretch of it.
Copies workStretch() {
    return same({"distrct", "sec", "length"}) + Copies{copy("rdname", "roadname"), copy("bloc", "fromloc"),
                                                       copy("eloc", "toloc"), copy("elog", "endlog")};
}

} // namespace

Copies guard() {
    return inventoryRoad() +
           Copies{copy("toloc"), copy("log_point", "beglog"), copy("endlog"), copy("unit", "twp")};
}

// Only the log point is conditional here: a road without `beglog` leaves the one that the culvert
// has.
Copies culvert() {
    return inventoryRoad() +
           Copies{copy("toloc"), copy("subdiv"), copy("unit", "twp"), copy("log_point", "beglog").whenSet()};
}

Copies sign() {
    return inventoryRoad() + same({"roaddir", "subdiv"});
}

Copies zlogRoad() {
    return same({"route", "loccode", "twp"}) + copy("rdname", "roadname");
}

Copies zlogLocation() {
    return {copy("location", "fromloc"), copy("toloc"), copy("log_point", "beglog")};
}

Copies hinv() {
    return permits() + copy("factor");
}

// Built on `oh1` and used in turn by `hinv`, so a field added to `oh1` reaches all three tables.
Copies permits() {
    return oh1() + same({"twp", "subdiv"});
}

Copies oh1() {
    return same({"roadname", "route"});
}

Copies rm3head() {
    return workStretch() +
           Copies{copy("rtno", "route"), copy("roadsec", "loccode"), copy("log_point", "beglog")};
}

Copies workLine() {
    return workStretch() + Copies{copy("route"), copy("loccode"), copy("blog", "beglog")};
}

Copies project() {
    return same({"roadname", "route", "loccode", "fromloc", "toloc", "length", "width", "beglog", "endlog",
                 "sec", "distrct", "indate", "type", "class", "cond", "surfmat", "adt", "truckpct",
                 "inspector"}) +
           copy("priority", "pavecond");
}

} // namespace roads::companions
