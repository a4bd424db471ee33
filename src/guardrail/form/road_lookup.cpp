/*
 * Fills the location of the current guardrail from the road master, by section code in roadlen()
 * and by route in lookUpRoute(). Both seek with findRoad(), which leaves rdmast on the road it
 * found, and takeFromRoad() then copies from whatever road is current. It may therefore run only
 * after a successful seek or an append, with no move of rdmast in between. takeAddedSection()
 * depends on the append made by roadlen().
 */
#include "guardrail/form/road_lookup.hpp"

#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/popups/copies.hpp"

using shell::Copies;
using shell::copy;
using shell::same;

namespace guardrail {
namespace {

constexpr std::size_t routeWidth = 7;

/// Moves to the first road whose key in `tag` begins with `key`; the road master keeps its order.
bool findRoad(tables::Cursor& rdmast, std::string_view tag, const std::string& key) {
    // Only the order is put back; the position stays on the road found, because the callers copy
    // from there.
    const std::string order = rdmast.order();
    rdmast.setOrder(tag);
    const bool found = rdmast.seek(key);
    rdmast.setOrder(order);
    return found;
}

/// From the current road: its name and township, `always`, and `unlessTepra`.
void takeFromRoad(tables::Workspace& workspace, const Copies& always, const Copies& unlessTepra) {
    shell::Pick writes(workspace, workspace.cursor("rdmast"), "guard.loccode");
    // Both sets of copies go through one Pick that is applied once; the owner decides only whether
    // the second set joins.
    makeCopies(always + copy("road_name", "roadname") + copy("unit", "twp"), writes);
    if (!shell::ownerIsTepra(workspace))
        makeCopies(unlessTepra, writes);
    writes.apply();
}

Copies route() {
    return {copy("route_no", "route")};
}

Copies locations() {
    return same({"fromloc", "toloc"});
}

Copies logPoints() {
    return {copy("log_point", "beglog"), copy("endlog")};
}

} // namespace

Section roadlen(tables::Workspace& workspace, forms::Prompts& prompts) {
    const tables::Cursor& guard = workspace.cursor("guard");
    tables::Cursor& rdmast = workspace.cursor("rdmast");
    const std::string code = guard.text("loccode");
    if (tables::isBlank(code))
        return Section::Settled;

    // The route is the leading part of the section code: ABC1234-02 gives ABC1234.
    const std::string routeOfCode = tables::left(code, routeWidth);
    if (findRoad(rdmast, "loccode", code)) {
        // When the route already equals the code's, the location is left as entered. A blank or
        // different route is replaced together with the rest.
        if (const tables::Value ours = guard.get("route_no"); ours.isBlank() || ours != routeOfCode)
            takeFromRoad(workspace, route(), locations() + logPoints());
        return Section::Settled;
    }

    // Any other key leaves the unknown code in the guardrail and counts as settled, so the caller
    // does nothing further.
    if (const char key = prompts.tell("Road Section not found - Press Y to ADD"); key != 'Y' && key != 'y')
        return Section::Settled;
    rdmast.append({{"route", routeOfCode}, {"loccode", code}, {"roadname", guard.get("road_name")}});
    prompts.mention("Road Section was added to Road Master File");
    return Section::Added;
}

void takeAddedSection(tables::Workspace& workspace) {
    takeFromRoad(workspace, route(), locations());
}

void lookUpRoute(tables::Workspace& workspace) {
    const tables::Cursor& guard = workspace.cursor("guard");
    // The seek comes last, so rdmast moves only when there is a route to look up and a road name
    // to fill.
    if (guard.get("route_no").isBlank() || !guard.get("road_name").isBlank() ||
        !findRoad(workspace.cursor("rdmast"), "route", guard.text("route_no")))
        return;
    const bool takesSection = guard.get("fromloc").isBlank();
    // The route itself is the search key, so it is not copied back. With a from location already
    // entered, only the road name and township are taken.
    takeFromRoad(workspace, {}, takesSection ? locations() + copy("loccode") + logPoints() : Copies());
}

} // namespace guardrail
