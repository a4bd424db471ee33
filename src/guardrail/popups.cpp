/*
 * Decides which popup opens for which guardrail field, and builds the pickers that choose a
 * guardrail. The dispatcher `tbvdpop` leads from a field or variable to the name of a popup, such
 * as `getguard`. That picker and its two twins come from one function and differ in sort order and
 * in the order of their columns. A choice hands back the guardrail number, and the companions say
 * what else is filled in beside it.
 */
#include "guardrail/popups.hpp"

#include "shell/catalog.hpp"
#include "shell/popups/structure_copies.hpp"

using namespace shell;
using forms::Column;

namespace guardrail {
namespace {

/// Serves the guardrail form, its browse, report selection and import, and the System Variables form.
Dispatcher tbvdpop() {
    // Kept in one place because three entries below use it: the form's own field and two dialog
    // variables.
    const Route materials{"getmatgp", {"raw", "KVX Master File not found"}};
    return {
        "tbvdpop",
        {
            {"guard.unit", "gettwp"},
            {"guard.road_name", "getroad"},
            {"guard.route_no", "getroute"},
            {"guard.guard_no", "guardass"},
            {"guard.loccode", "getrdsec"},
            {"guard.fromloc", "getrdblc"},
            {"guard.toloc", "getrdelc"},
            {"guard.material", materials},
            {at(1, "unit"), "gettwp"},
            {at(1, "rout"), "getroute"},
            {at(1, "road"), "getroad"},
            {at(1, "locc"), "getrdsec"},
            {at(2, "rout"), "getroute"},
            {at(2, "rdnam"), "getroad"},
            {at(2, "twp"), "gettwp"},
            {at(1, "guardn"), "getguard"},
            {at(3, "gardn"), "getguard"},
            {at(3, "unit"), "gettwp"},
            {at(3, "rout"), "getroute"},
            {at(3, "road"), "getroad"},
            {at(3, "locc"), "getrdsec"},
            {at(1, "mater"), materials},
            {at(3, "mater"), materials},
            {at(3, "invloc"), {"getinvl", {"rinvloc", "Inventory Locations File not found"}}},
        },
    };
}

/// A project's length is the distance between two of the guardrail's marks, if the second is set.
Copy lengthBetween(const char* beginning, const char* end) {
    // Captures by value, since it runs only when a guardrail is picked, long after the parameters
    // are gone. A beginning of 100 and an end of 350 give a length of 250.
    const auto distance = [=](const Pick& pick) -> tables::Value {
        return pick.chosen.number(end) - pick.chosen.number(beginning);
    };
    // An end mark of 0 counts as not set. Without this condition a beginning of 100 would give a
    // length of -100.
    return computed("length", distance).when([=](const Pick& pick) { return pick.chosen.number(end) > 0; });
}

/// All guardrails; hands back the number.
Picker guardrails(std::string name, std::string order, std::vector<Column> columns) {
    // The two columns that all three pickers share go last: `getgrdrd` shows road name, number and
    // route, then log point and road section.
    columns.insert(columns.end(), {{"log_point", 75, "Log Point"}, {"loccode", 100, "Road Section"}});
    return {
        .name = std::move(name),
        .caption = "Select Guardrail",
        .table = "guard",
        .alias = "guard2",
        .order = std::move(order),
        .columns = std::move(columns),
        .key = "guard_no",
        .variables = {at(1, "guardn"), at(2, "guardn"), at(2, "gardn"), at(3, "gardn"), at(2, "stru")},
        .companions =
            {
                withLocation("rm3det.guard_no"),
                withLocation("rm3time.guard_no"),
                withLocation("rm3head.guard_no"),
                withLocation("zlog.guard_no"),
                withLocation("project.guard_no",
                             {lengthBetween("begfeet", "endfeet"), lengthBetween("btrans", "etrans")}),
            },
        .sorts = {twin("Road Name", "getgrdrd"), twin("Route", "getgrdrt"), twin("Guardrail #", "getguard")},
    };
}

} // namespace

void addPopups(Catalog& catalog) {
    const Column number{"guard_no", 150, "Guardrail #"};
    const Column road{"road_name", 200, "Road Name"};
    const Column route{"route_no", 75, "Route"};
    // These three names must match the ones given to twin() above, and `getguard` is also the one
    // that `tbvdpop` opens. Each picker leads with the column it is sorted by.
    catalog.add(guardrails("getguard", "guard_no", {number, route, road}));
    catalog.add(guardrails("getgrdrd", "roadname", {road, number, route}));
    catalog.add(guardrails("getgrdrt", "route", {route, number, road}));
    catalog.add(tbvdpop());
}

} // namespace guardrail
