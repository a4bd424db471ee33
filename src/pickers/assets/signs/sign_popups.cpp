/*
 * Maps the field that asks for a popup to the program that answers it. Most entries name a field
 * in full, with its table, and the later ones match by `at` instead. The targets are names in the
 * catalog, so each must be registered under the same spelling.
 */
#include "pickers/assets/signs/sign_popups.hpp"

#include "shell/catalog.hpp"

using namespace shell;

namespace pickers {
namespace {

// Several fields can share a target: both `sign2.road_name` and `sign2.inter_road` lead to
// `getroad`. A target need not be a list, as `signass2` assigns a number to the record. The form
// asks for this dispatcher by the name "tbvbpop3", so the two must change together.
Dispatcher tbvbpop3() {
    // Shared by the exact project fields and the `at` entry, so that both give the same message
    // when the work order file is not found.
    const Route workOrders{"getwork", {"project", "Pavement Management Work Order File not found"}};
    return {
        "tbvbpop3",
        {
            {"sign2.unit", "gettwp"},
            {{"sign2.road_name", "sign2.inter_road"}, "getroad"},
            {{"sign2.route_no", "sign2.inter_rout", "sign2.tourrt"}, "getroute"},
            {{"sign2.legend", "sign2.mutcd2", "sign2.mutcd3"}, "getsleg"},
            {{"sign2.fromloc", "sign2.beginpt"}, "getrdblc"},
            {"sign2.type", "getstype"},
            {"sleg2.mattype", "getsmatt"},
            {{"sign2.back_color", "sign2.leg_color"}, "getcolor"},
            {"sign2.owner", "getmntre"},
            {"sign2.support", "getsuptp"},
            {"sign2.manuf", "getmanuf"},
            {"sign2.sign_class", "getsclas"},
            {"sign2.sign_no", "signass2"},
            {"sign2.subdiv", "getsubd"},
            {"sign2.loccode", "getrdsec"},
            {{"rsal.tagnum", "signmat.tagnum"}, "getmatgp"},
            {{"rsal.maint_id", "signmat.maint_id"}, "getmaint"},
            {{"insp2.inspector", "maint2.employee"}, "getemp"},
            {{"maint2.sign_id", "insp2.sign_id", "signmat.sign_id"}, "getsignid"},
            {{"maint2.project", "insp2.project"}, workOrders},

            {at(1, "unit"), "gettwp"},
            {at(1, "rout"), "getroute"},
            {at(1, "road"), "getroad"},
            {at(1, "locc"), "getrdsec"},
            {at(2, "rout"), "getroute"},
            {at(2, "rdnam"), "getroad"},
            {at(2, "twp"), "gettwp"},
            {at(1, "emp"), "getemp"},
            {at(3, "subdiv"), "getsubd"},
            {at(3, "rout"), "getroute"},
            {at(3, "road"), "getroad"},
            {at(3, "unit"), "gettwp"},
            {at(1, "project"), workOrders},
        },
    };
}

} // namespace

void addSignPopups(Catalog& catalog) {
    catalog.add(tbvbpop3());
}

} // namespace pickers
