/*
 * Says which picker opens for which field or variable of a form. Rows pair names, or numbered
 * fragments of names, with a route; a route may carry a gate, and some routes are chosen by a
 * setting. The gates and the chosen routes are kept in one struct, so that the rows for fields and
 * those for variables use the same ones. The work-record dispatcher joins both sets of rows,
 * fields first, while the receivable one is a short table of its own.
 */
#include "pickers/work/dispatchers.hpp"

using namespace shell;

namespace pickers {
namespace {

/// A sibling program may fix one employee, `cfiemp`, for all that a user records.
Route unlessEmployeeIsFixed(Route route) {
    // The route is open for the one value listed here; any other value of the setting leads to the
    // refusal. Wrapping the route leaves the choice inside it intact, so a route that depends on a
    // setting itself may be passed in.
    return bySetting("cfiemp", {{"", std::move(route)}}, refusal("Employee already selected"));
}

Route fromCostTable(const std::string& setting, Route picker, Route otherwise) {
    // The setting must read exactly "Cost Table File" to give the first picker; any other value
    // falls to the second. With "cfeqpp" set so, equipment comes from "geteqp", otherwise from
    // "getveh".
    return bySetting(setting, {{"Cost Table File", std::move(picker)}}, std::move(otherwise));
}

/// The rows of `tbvmpop`, with the gates and choices that they share.
struct WorkRecordRows {
    // A gate pairs a name with the message for a file that was not found. Two gates may share a
    // message and still differ in name, as name and zname do, so they cannot stand in for each
    // other. The gates are declared before the routes because members are initialised in the order
    // of declaration, and structure below uses three of them.
    Gate mail{"mail", "Mail Routes File not found"};
    Gate culvert{"culvert", "Culvert/Bridge File not found"};
    Gate sign{"sign", "Sign File not found"};
    Gate signnum{"signnum", "Sign Number File not found"};
    Gate sleg{"sleg", "Sign Legend File not found"};
    Gate guard{"guard", "Guardrail File not found"};
    Gate name{"name", "Vendor File not found"};
    Gate zname{"zname", "Vendor File not found"};
    Gate raw{"raw", "KVX Master File not found"};
    Gate vemtab{"vemtab", "Vehicle Maintenance Code File not found"};
    Gate rinvloc{"rinvloc", "Inventory Locations File not found"};
    Gate project{"project", "Project/Work Order File not found"};

    /// One county has its employees listed by name.
    Route employee = bySetting("cfcompany", {{"Oslan County Engineer", "getemp2n"}}, "getemp");
    // The picker names must match the ones in the catalog. "geteqp" and "getveh" fill the same
    // cost fields of a work record, so a form works with either.
    Route equipment = fromCostTable("cfeqpp", "geteqp", "getveh");
    Route material = fromCostTable("cfmatp", "getmat", "getmatgp");
    // Follows the same setting as material and differs just in the cost table case, where it opens
    // "getmtab" instead of "getmat". Both fall back to "getmatgp".
    Route costCode = fromCostTable("cfmatp", "getmtab", "getmatgp");
    // The kind of structure picks the list, and the gate goes with it: culverts and bridges share
    // one. A value other than these four gets an empty route.
    Route structure = bySetting("which_str",
                                {
                                    {"Culvert", {"getculv", culvert}},
                                    {"Guardrail", {"getguard", guard}},
                                    {"Sign", {"getsignno", sign}},
                                    {"Bridge", {"getbrdg", culvert}},
                                },
                                {});

    std::vector<Dispatcher::Row> fields() const;
    std::vector<Dispatcher::Row> variables() const;
};

// Rows for full field names. The same picker can stand in several rows with different conditions:
// "getwork" is gated for maint2.project and not for rm3head.project, and "getsignno" is gated for
// rm3head.sign_no and not for maint2.sign_id. Merging such rows would change which files a form
// needs.
std::vector<Dispatcher::Row> WorkRecordRows::fields() const {
    // Employees are routed in three ways. rm3head.selemp and rm3det.emp1 heed both the fixed
    // employee and the county's own list, foreman and takeby in rm3head heed the list alone, and
    // rm3crew.foreman and maint2.employee heed the fixed employee but use plain "getemp".
    return {
        {{"rm3head.twp", "rm3det.twp", "rm3code.twp", "workfile.twp", "culvert.unit", "guard.unit"},
         "gettwp"},
        {{"rm3head.rdname", "rm3det.rdname", "workfile.rdname", "culvert.road_name", "guard.road_name"},
         "getroad"},
        {{"rm3head.rtno", "rm3det.route", "culvert.route_no", "guard.route_no"}, "getroute"},
        {{"rm3head.roadsec", "rm3det.loccode", "rm3code.roadsec", "workfile.loccode", "culvert.loccode",
          "guard.loccode"},
         "getrdsec"},
        {{"rm3head.bloc", "rm3det.bloc"}, "getrdblc"},
        {{"rm3head.eloc", "rm3det.eloc"}, "getrdelc"},
        {"culvert.subdiv", "getsubd"},
        {{"rm3head.city", "rm3head.cityb"}, {"getcity", mail}},
        {{"rm3head.project", "rm3det.project", "rm3code.project"}, "getwork"},
        {"maint2.project", {"getwork", project}},
        {{"rm3head.estnum", "rm3det.estnum"}, "getwork2"},
        {{"rm3head.opno", "rm3det.opno"}, "getopno"},
        {{"rm3head.workcode", "rm3det.workcode", "workfile.workcode"}, "getopcod"},
        {{"rm3head.selemp", "rm3det.emp1"}, unlessEmployeeIsFixed(employee)},
        {{"rm3head.foreman", "rm3head.takeby"}, employee},
        {{"rm3crew.foreman", "maint2.employee"}, unlessEmployeeIsFixed("getemp")},
        {{"rm3head.account", "rm3det.regact", "rm3det.otact", "dwsfmast.regact", "dwsfmast.otact",
          "moptab.regact", "moptab.otact"},
         "getbuexp"},
        {{"rm3head.culv_no", "rm3det.culv_no", "rm3code.culv_no"}, {"getculv", culvert}},
        {{"rm3head.bridge", "rm3det.bridge", "rm3code.bridge"}, {"getbrdg", culvert}},
        {{"rm3head.sign_no", "rm3det.sign_no", "rm3code.sign_no"}, {"getsignno", sign}},
        {"maint2.sign_id", "getsignno"},
        {{"rm3head.guard_no", "rm3det.guard_no", "rm3code.guard_no"}, {"getguard", guard}},
        {"guard.guard_no", "guardass"},
        {"culvert.culv_no", "culvass"},
        {"sign.sign_no", {"signass", signnum}},
        {"sign.legend", {"getsleg", sleg}},
        {{"rm3head.vendorno", "rm3det.vendorno", "mtable.vendorno"}, {"getvend", name}},
        {{"rm3head.vendnam", "rm3det.vendnam", "mtable.vendor"}, {"getname", name}},
        {"rm3head.phone", {"getzphon", zname}},
        {"rm3head.lname", {"getzlnam", zname}},
        {{"rm3head.special", "rm3det.special", "workfile.special", "mtable.special"}, "getrm3cd"},
        {{"rm3head.logno", "rm3det.logno"}, "getzlgm2"},
        {"rm3head.invoice", "invnoass"},
        {{"rm3det.paytype", "dwsfmast.paytype", "workfile.paytype", "moptab.paytype"}, "getpaytp"},
        {"rm3det.vemcode", {"getvcode", vemtab}},
        {{"rm3det.eq1", "dwsfmast.vehicle", "dwsfmast.spreader"}, equipment},
        {{"rm3det.mat1", "rm3det.fuelpart", "dwsfmast.material"}, material},
        {{"culvert.material", "guard.material"}, {"getmatgp", raw}},
        {{"rm3det.mat1loc", "rm3det.fuelploc", "dwsfmast.location"}, {"getinvl", rinvloc}},
        {"dwsfmast.crew", "getcrew"},
        {"moptab.custom", "getbucds"},
        {"moptab.custom2", "getbucd2"},
    };
}

// Where fragments overlap, as "matloc" and "mat" do, their order decides.
std::vector<Dispatcher::Row> WorkRecordRows::variables() const {
    // Longer fragments stand before the shorter ones that they begin with: "cd1", "cd2" and "cdo"
    // before "cd", "loccode" before "loc", "workcode" before "work". Were "cd" moved up, it would
    // take "cdo" as well and open the material list for a cost code. The number counts too: "emp"
    // with 2 respects a fixed employee, while "emp" with 3 or 4 does not.
    return {
        {at(2, "matloc"), {"getinvl", rinvloc}},
        {at(2, "cd1"), "getbucds"},
        {at(2, "cd2"), "getbucd2"},
        {at(3, "emp"), "getemp"},
        {at(2, "crew"), "getcrew"},
        {{at(1, "unit"), at(2, "unit"), at(2, "twp")}, "gettwp"},
        {at(2, "rtwp"), "gettwpr"},
        {at(2, "opno"), "getopno"},
        {at(2, "workcode"), "getopcod"},
        {at(2, "paytype"), "getpaytp"},
        {at(2, "account"), "getbuexp"},
        {at(2, "route"), "getroute"},
        {at(2, "roadname"), "getroad"},
        {at(2, "loccode"), "getrdsec"},
        {{at(2, "special"), at(3, "special")}, "getrm3cd"},
        {{at(2, "forem"), at(3, "forem")}, unlessEmployeeIsFixed("getemp")},
        {{at(2, "estnum"), at(3, "estnum")}, {"getwork2", project}},
        {{at(2, "project"), at(3, "project")}, {"getwork", project}},
        {at(2, "logno"), "getzlgm2"},
        {at(2, "culvno"), {"getculv", culvert}},
        {at(2, "signno"), {"getsignno", sign}},
        {at(2, "gardno"), {"getguard", guard}},
        {at(2, "brid"), {"getbrdg", culvert}},
        {at(2, "bloc"), "getrdblc"},
        {at(2, "eloc"), "getrdelc"},
        {{at(2, "recnum"), at(3, "recnum")}, "getdwsws"},
        {at(2, "emp"), unlessEmployeeIsFixed("getemp")},
        {at(2, "eq"), equipment},
        {at(2, "mat"), material},
        {at(2, "work"), "getopcod"},
        {at(2, "rdname"), "getroad"},
        {{at(2, "loc"), at(2, "roadsec")}, "getrdsec"},
        {at(3, "route"), "getroute"},
        {at(3, "rdname"), "getroad"},
        {at(3, "loc"), "getrdsec"},
        {{at(2, "supn"), at(2, "vendn")}, {"getname", name}},
        {at(2, "stru"), structure},
        {at(3, "invloc"), {"getinvl", rinvloc}},
        {at(2, "cdo"), costCode},
        {at(2, "cd"), material},
        {at(4, "user"), "getzuser"},
        {at(4, "emp"), "getemp"},
    };
}

} // namespace

Dispatcher tbvmpop() {
    const WorkRecordRows rows;
    Dispatcher dispatcher{"tbvmpop", rows.fields()};
    // Appending keeps these rows behind the field rows and in their own order, on which the
    // overlapping fragments depend.
    for (const Dispatcher::Row& row : rows.variables())
        dispatcher.rows.push_back(row);
    return dispatcher;
}

// Sends "unit" to the receivable accounts, where tbvmpop() sends the same fragments to "gettwp".
// The two tables therefore cannot be merged. "tnam" opens the list that hands back a company name
// instead of an identifier.
Dispatcher poptownr() {
    return {
        .name = "poptownr",
        .rows = {{{at(1, "unit"), at(2, "unit")}, "gettwpr"}, {at(2, "tnam"), "gettwprn"}},
    };
}

} // namespace pickers
