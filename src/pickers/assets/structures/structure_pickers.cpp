/*
 * Builds six pickers over the table `culvert` and registers them with a program that numbers a
 * culvert. `getculv` is a picker in its own right and the base of the others. `bridges` replaces
 * what differs for a bridge, and `sortTwin` then gives each variant its name and order. The
 * companions copy the location, and for some work records the dimensions, of the chosen structure.
 */
#include "pickers/assets/structures/structure_pickers.hpp"

#include "shell/catalog.hpp"
#include "shell/data/counters.hpp"
#include "shell/popups/structure_copies.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// A structure without a length leaves the one in the work record as it was.
Copies length() {
    return {copy("length").whenSet()};
}

// The work record's field comes first and the structure's second: `width` takes the value of
// `diameter_n`.
Copies lengthAndWidth() {
    return length() + copy("width", "diameter_n").whenSet();
}

// Maintenance records get the length as well as the location, projects also the width, and `zlog`
// the location alone. Changes to the table, alias, columns or key also reach the other five
// pickers, which start from this one.
Picker getculv() {
    return {
        .name = "getculv",
        .caption = "Select Culvert",
        .table = "culvert",
        .alias = "culvert2",
        .order = "culv_no",
        .listing = "typestr = 'CULVERT' .AND. inactive <> 'Y'",
        .columns =
            {
                {"culv_no", 100, "Structure #"},
                {"route_no", 75, "Route"},
                {"road_name", 175, "Road Name"},
                {"log_point", 75, "Log Point"},
                {"loccode", 100, "Road Section"},
                {"unit", 50, "Twp"},
            },
        .key = "culv_no",
        .variables = {at(1, "culvn"), at(2, "culvn"), at(3, "culvn"), at(2, "stru")},
        .companions =
            {
                withLocation("rm3det.culv_no", length()),
                withLocation("rm3time.culv_no", length()),
                withLocation("rm3head.culv_no", length()),
                withLocation("project.culv_no", lengthAndWidth()),
                withLocation("zlog.culv_no"),
            },
        .sorts = {twin("Road &Name", "getculrd"), twin("&Route", "getculrt"),
                  twin("&Structure #", "getculv")},
    };
}

// Lists the inactive culverts too.
Picker getculrd() {
    Picker picker = sortTwin(getculv(), "getculrd", "roadname", {"road_name"});
    // Drops the test on `inactive` that came with `getculv`.
    picker.listing = "typestr = 'CULVERT'";
    return picker;
}

// Caption, listing, variables, companions and sorts are assigned whole and not added to, so that
// no culvert field is left among them. The name is still "getculv" at this point, so the result
// must pass through `sortTwin` before it is registered.
Picker bridges() {
    Picker picker = getculv();
    picker.caption = "Select Bridge";
    picker.listing = "typestr = 'BRIDGE'";
    picker.variables = {at(2, "brid"), at(2, "stru")};
    picker.companions = {
        withLocation("rm3det.bridge"),  withLocation("rm3time.bridge"),
        withLocation("rm3head.bridge"), withLocation("project.bridge", lengthAndWidth()),
        withLocation("zlog.bridge"),
    };
    picker.sorts = {twin("Road &Name", "getbrgrd"), twin("&Route", "getbrgrt"),
                    twin("&Structure #", "getbrdg")};
    return picker;
}

Picker getbrdg() {
    Picker picker = sortTwin(bridges(), "getbrdg", "culv_no", {"culv_no"});
    // Added after the copy is made, so the two other bridge pickers do not have this variable.
    picker.variables.emplace_back(at(1, "bridge"));
    return picker;
}

// The target is fixed to the caller's `culvert`, not to `culvert2`, the alias that the pickers
// list under.
void culvass(const Call& call) {
    assignNumber(call.workspace, call.prompts(), {"culvnum", "lastculv"}, "culvert.culv_no");
}

} // namespace

void addStructurePrograms(Catalog& catalog) {
    catalog.add(getculv());
    catalog.add(getculrd());
    catalog.add(sortTwin(getculv(), "getculrt", "route", {"route_no", "road_name"}));
    catalog.add(getbrdg());
    catalog.add(sortTwin(bridges(), "getbrgrd", "roadname", {"road_name"}));
    catalog.add(sortTwin(bridges(), "getbrgrt", "route", {"route_no"}));
    catalog.add("culvass", culvass);
}

} // namespace pickers
