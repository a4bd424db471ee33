/*
 * Describes the pickers that search the road master by name, route, section, location, subdivision
 * or snow route, and registers them in the catalog. Each names its order, its columns, the key it
 * hands back and the variables and fields it can be opened for; `overRoads` adds what they share.
 * Picked for a table's field, a picker also fills that record's companions, and the pickers differ
 * mainly in which of those copies are conditional.
 */
#include "platform/tables/text.hpp"
#include "roads/popups/companions.hpp"
#include "roads/popups/popups.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"

using namespace shell;

namespace roads {
namespace {

/// Completes a picker over the road sections.
Picker overRoads(Picker picker) {
    picker.caption = "Select Road Section";
    picker.table = "rdmast";
    // An alias that the picker brings along is kept, as `getsnrte` does with `rdmast2`; the others
    // share `rdmasts`.
    if (picker.alias.empty())
        picker.alias = "rdmasts";
    return picker;
}

// By road, route or section, the call log's location is subject to the client exception, and a road without
// a township leaves that of a work record alone.

Copies zlogByRoad() {
    Copies copies = companions::zlogRoad();
    // The condition goes on each location copy and not around the loop, because the list is built
    // once at registration while the owner is asked for with the workspace of the pick. The road,
    // section and township copies stay unconditional.
    for (const Copy& one : companions::zlogLocation())
        copies.push_back(one.when([](const Pick& pick) { return !ownerIsTepra(pick.workspace); }));
    return copies;
}

// The test is on the road's side: a road in township 02 overwrites 01 in the record, and a road
// with a blank township leaves 01 standing. `rm3time` takes a plain copy of `twp` instead, without
// this test.
Copies withRoadsTownship(const Copies& copies) {
    return copies + copy("twp").whenSet();
}

// For `sign.inter_road` the pick describes the crossing road, so only `inter_rout` comes along and
// the sign's own road stays as it is. `workfile.rdname` is the one target that also takes the
// road's class, into `special`, and only when the road has one.
Picker getroad() {
    return overRoads({
        .name = "getroad",
        .heading = "Select Road Section By Road Name",
        .order = "rr",
        .columns =
            {
                {"roadname", 200, "Road Name"},
                {"route", 55, "Route"},
                {"loccode", 60, "Road Sec."},
                {"fromloc", 130, "From Location"},
                {"toloc", 130, "To Location"},
                {"class", 55, "Class"},
            },
        .key = "roadname",
        .variables = {at(1, "road"), at(2, "rdnam"), at(2, "road"), at(3, "road"), at(3, "rdname")},
        .companions =
            {
                {"guard.road_name", companions::guard()},
                {"culvert.road_name", companions::culvert()},
                {{"sign.road_name", "sign2.road_name", "signpic.road_name"}, companions::sign()},
                {"sign.inter_road", {copy("inter_rout", "route")}},
                {"zlog.rdname", zlogByRoad()},
                {"rm3head.rdname", withRoadsTownship(companions::rm3head())},
                {"rm3det.rdname", withRoadsTownship(companions::workLine())},
                {"rm3time.rdname", companions::workLine() + copy("twp")},
                {"workfile.rdname",
                 withRoadsTownship(companions::workLine()) + copy("special", "class").whenSet()},
                {"project.roadname", withRoadsTownship(companions::project())},
                {"hinv.roadname", companions::hinv()},
                {"permits.roadname", companions::permits()},
                {"oh1.roadname", companions::oh1()},
            },
    });
}

// Mirrors `getroad` for the crossing road of a sign: here the route is the key, and the name is
// what comes along.
Picker getroute() {
    return overRoads({
        .name = "getroute",
        .heading = "Select Road Section by Route",
        .order = "route",
        .columns =
            {
                {"route", 55, "Route"},
                {"roadname", 160, "Road Name"},
                {"loccode", 60, "Road Sec."},
                {"fromloc", 130, "From Location"},
                {"toloc", 130, "To Location"},
                {"type", 55, "Type"},
            },
        .key = "route",
        .variables = {at(1, "rout"), at(2, "rout"), at(3, "rout")},
        .companions =
            {
                {"guard.route_no", companions::guard()},
                {"culvert.route_no", companions::culvert()},
                {"sign.route_no", companions::sign()},
                {"sign.inter_rout", {copy("inter_road", "roadname")}},
                {"zlog.route", zlogByRoad()},
                {"rm3head.rtno", withRoadsTownship(companions::rm3head())},
                {"rm3det.route", withRoadsTownship(companions::workLine())},
                {"rm3time.route", companions::workLine() + copy("twp")},
                {"project.route", withRoadsTownship(companions::project())},
                {"hinv.route", companions::hinv()},
                {"permits.route", companions::permits()},
                {"oh1.route", companions::oh1()},
            },
    });
}

// Picked for the variable `bloccodei`, a section also supplies the township variable `brtwp`, but
// only while that is blank, so a township already entered is not replaced.
Picker getrdsec() {
    return overRoads({
        .name = "getrdsec",
        .heading = "Select Road Section ",
        .order = "loccode",
        .columns =
            {
                {"loccode", 95, "Road Sec."},
                {"route", 55, "Route"},
                {"roadname", 160, "Road Name"},
                {"fromloc", 130, "From Location"},
                {"toloc", 130, "To Location"},
                {"type", 55, "Type"},
            },
        .key = "loccode",
        .variables = {also(at(1, "bloccodei"), {copy("brtwp", "twp").whenBlank()}), at(1, "locc"),
                      at(2, "loc"), at(3, "loc"), at(2, "roadsec")},
        .companions =
            {
                {"guard.loccode", companions::guard()},
                {"culvert.loccode", companions::culvert()},
                {{"sign.loccode", "sign2.loccode"}, companions::sign()},
                {"zlog.loccode", zlogByRoad()},
                {"rm3head.roadsec", withRoadsTownship(companions::rm3head())},
                {{"rm3det.loccode", "workfile.loccode"}, withRoadsTownship(companions::workLine())},
                {"rm3time.loccode", companions::workLine() + copy("twp")},
                {"project.loccode", withRoadsTownship(companions::project())},
            },
    });
}

/// The targets of the beginning or of the ending location, as the family's tables name that end.
struct End {
    // The name in `guard`, `culvert` and `project`.
    std::string field;
    // The name in `zlog`, where the beginning is `location` but the ending is `toloc`.
    std::string inCallLog;
    // The name in `rm3head` and `rm3det`: `bloc` or `eloc`.
    std::string onWorkSheet;
};

/// By location, a guardrail keeps its route, and a work record any township that it has.
std::vector<Companion> companionsAt(const End& end) {
    // This tests the record's side, the reverse of `withRoadsTownship`: a record in township 01
    // keeps it even when the road lies in 02, and only a blank one is filled. The targets are
    // joined from table and field, so {"fromloc", "location", "bloc"} gives `guard.fromloc`,
    // `zlog.location` and `rm3head.bloc`.
    const Copy township = copy("twp").whenBlank();
    return {
        {"guard." + end.field, without(companions::guard(), "route_no")},
        {"culvert." + end.field, companions::culvert()},
        {"zlog." + end.inCallLog, companions::zlogRoad() + companions::zlogLocation()},
        {"rm3head." + end.onWorkSheet, companions::rm3head() + township},
        {"rm3det." + end.onWorkSheet, companions::workLine() + township},
        {"project." + end.field, companions::project() + township},
    };
}

Picker getrdblc() {
    Picker picker = overRoads({
        .name = "getrdblc",
        .heading = "Select Road Beginning Location",
        .order = "fromloc",
        .columns =
            {
                {"fromloc", 130, "From Location"},
                {"toloc", 130, "To Location"},
                {"loccode", 60, "Road Sec."},
                {"route", 55, "Route"},
                {"roadname", 160, "Road Name"},
                {"type", 55, "Type"},
            },
        .key = "fromloc",
        .variables = {at(2, "bloc")},
        .companions = companionsAt({"fromloc", "location", "bloc"}),
    });
    // Added here and not in `companionsAt`, since that list also serves the ending location, which
    // has no sign targets.
    picker.companions.push_back({{"sign.fromloc", "sign2.fromloc", "signpic.fromloc"}, companions::sign()});
    return picker;
}

Picker getrdelc() {
    // Takes the beginning location's columns and puts `toloc` first, to match the order and the
    // key. The swap relies on the two locations being the first two columns of `getrdblc`; a
    // column inserted before them there would upset this list.
    std::vector<forms::Column> columns = getrdblc().columns;
    std::swap(columns[0], columns[1]);
    return overRoads({
        .name = "getrdelc",
        .heading = "Select Road Ending Location",
        .order = "toloc",
        .columns = columns,
        .key = "toloc",
        .variables = {at(2, "eloc")},
        .companions = companionsAt({"toloc", "toloc", "eloc"}),
    });
}

Picker getsubd() {
    // Joins the two ends into one text for the call log. The padding is trimmed from each, so
    // "MAIN ST   " and "OAK AVE   " give "MAIN ST-OAK AVE"; with both ends blank, only the hyphen
    // is left.
    const auto bothLocations = [](const Pick& pick) {
        return tables::trimRight(pick.chosen.text("fromloc")) + "-" +
               tables::trimRight(pick.chosen.text("toloc"));
    };
    return overRoads({
        .name = "getsubd",
        .heading = "Select Subdivision ",
        .order = "subdiv",
        .columns =
            {
                {"subdiv", 150, "Subdivision"},
                {"loccode", 60, "Location"},
                {"route", 55, "Route"},
                {"roadname", 160, "Road Name"},
                {"fromloc", 150, "From Location"},
                {"toloc", 150},
            },
        .key = "subdiv",
        .variables = {at(1, "subdiv"), at(3, "subdiv"), at(2, "subdiv")},
        .companions =
            {
                {"permits.subdiv", companions::permits()},
                {"zlog.loccode", {computed("location", bothLocations)}},
            },
    });
}

/// Only the sections that head a snow route.
Picker getsnrte() {
    // A section heads a snow route when its own route is the snow route's number. The second half
    // of the filter is needed because a blank route equals a blank snow route, which would list
    // roads that have neither. As both fields agree in every listed row, ordering by `route` also
    // puts the snow routes in order.
    return overRoads({
        .name = "getsnrte",
        .heading = "Select Snow Route ",
        .alias = "rdmast2",
        .order = "route",
        .listing = "route = snroute .AND. route > '       '",
        .columns =
            {
                {"snroute", 65, "Snow Route"},
                {"roadname", 160, "Road Name"},
                {"loccode", 60, "Road Sec."},
                {"fromloc", 130, "From Location"},
                {"toloc", 130, "To Location"},
                {"type", 55, "Type"},
            },
        .key = "snroute",
        .variables = {at(1, "srout"), at(2, "snrout")},
    });
}

} // namespace

void addRoadPickers(Catalog& catalog) {
    // The list holds plain functions of one signature, each called once to build its picker. A new
    // picker can be opened by name only after it is added here.
    for (const auto picker : {getroad, getroute, getrdsec, getrdblc, getrdelc, getsubd, getsnrte})
        catalog.add(picker());
}

} // namespace roads
