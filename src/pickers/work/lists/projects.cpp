/*
 * Builds the pickers for work orders, project codes, response log calls and daily worksheets, and
 * registers them in the catalog. Each function returns a picker as plain data: what to list, the
 * key to hand back, the variables that may receive it, and the companions, which are further
 * fields filled beside a given target. In a copy the first name is the field filled, the second
 * the field of the chosen record; a single name stands for both. Copy lists shared at the top keep
 * the header `rm3head` and the detail line `rm3det` in step.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// The records picked here and most of their targets use these four names alike. `rsal` names them
// differently, so getwork() spells out its copies.
Copies structures() {
    return same({"bridge", "culv_no", "sign_no", "guard_no"});
}

/// What a worksheet's header and its detail lines both take from a work order.
Copies orderedWork() {
    // Only the two work codes wait for a value: an order without them leaves the codes already on
    // the worksheet. The other copies have no such condition.
    return Copies{copy("rdname", "roadname"), copy("elog", "endlog"), copy("bloc", "fromloc"),
                  copy("eloc", "toloc")} +
           whenSet(same({"opno", "workcode"})) + same({"distrct", "sec", "twp", "length"}) + structures();
}

// The header says `rtno`, `roadsec` and `log_point` where a line says `route`, `loccode` and
// `blog`. An order on route 12 thus puts 12 into `rm3head.rtno` or `rm3det.route`.
Copies orderedWorkOfHeader() {
    return orderedWork() + copy("rtno", "route") + copy("roadsec", "loccode") + copy("log_point", "beglog");
}

Copies orderedWorkOfLine() {
    return orderedWork() + same({"route", "loccode"}) + copy("blog", "beglog");
}

/// Work orders by number.
Picker getwork() {
    // The key is the order number. The estimate number `recnum` goes along as `estnum`, so that a
    // header or line holds both numbers of one order.
    return {
        .name = "getwork",
        .caption = "Select Work Order/Project",
        .table = "project",
        .alias = "project2",
        .order = "workord",
        .columns =
            {
                {"workord", 70, "Project/\nWork Order"},
                {"pdesc", 150, "Description"},
                {"wodate", 60, "Date"},
                {"replacev", 80, "Estimate"},
                {"route", 50, "Route"},
                {"roadname", 100, "Road Name"},
                {"loccode", 90, "Road Sec"},
                {"fromloc", 100, "From Loc."},
                {"toloc", 100, "To Loc."},
            },
        .key = "workord",
        .variables = {at(2, "project"), at(3, "project"), at(2, "wonum"), at(1, "projectb"),
                      at(1, "projecte")},
        .companions =
            {
                {"rm3head.project", orderedWorkOfHeader() + copy("estnum", "recnum")},
                {"rm3det.project", orderedWorkOfLine() + copy("estnum", "recnum")},
                {"rsal.project",
                 {copy("route_no", "route"), copy("roadname"), copy("bridgenum", "bridge"),
                  copy("culvertnum", "culv_no"), copy("signnum", "sign_no"), copy("guardnum", "guard_no")}},
            },
        .sorts =
            {
                resort("Road &Name", "roadname"), resort("&Route", "route"), resort("&Work Order", "workord"),
                resort("&Issue Date", "workord"), // orders are numbered as they are issued
            },
    };
}

/// Work orders by estimate number.
Picker getwork2() {
    // Table, alias, caption and sorts are kept from getwork(), so a change to them there shows
    // here too. Whatever depends on the key is replaced as a whole.
    Picker picker = getwork();
    picker.name = "getwork2";
    picker.order = "recnum";
    picker.columns = {
        {"recnum", 50, "Estimate #"},  {"pdesc", 150, "Description"},
        {"wodate", 60, "Date"},        {"workord", 80, "Project/\nWork Order"},
        {"route", 50, "Route"},        {"roadname", 100, "Road Name"},
        {"replacev", 90, "Estimate"},  {"loccode", 50, "Road \nSection"},
        {"fromloc", 100, "From Loc."}, {"toloc", 100, "To Loc."},
    };
    picker.key = "recnum";
    picker.variables = {at(2, "recnum"), at(2, "estnum"), at(3, "estnum")};
    // An estimate may have no order number yet. With `workord` blank the worksheet's `project`
    // stays as it was; with W12 it becomes W12.
    picker.companions = {
        {"rm3head.estnum", orderedWorkOfHeader() + copy("project", "workord").whenSet()},
        {"rm3det.estnum", orderedWorkOfLine() + copy("project", "workord").whenSet()},
    };
    return picker;
}

/// Project codes by code. They fill only what the work record has left blank.
Picker getrm3cd() {
    // A bridge already entered on a line survives the pick, while its empty sign number is filled.
    // `roadsec` becomes `loccode` on a line but keeps its name in the header.
    return {
        .name = "getrm3cd",
        .caption = "Select Project Code",
        .table = "rm3code",
        .alias = "rm3code2",
        .order = "special",
        .columns =
            {
                {"special", 100, "Project Code"},
                {"desc", 200, "Description"},
                {"date", 50, "Date"},
                {"sign_no", 50, "Sign"},
                {"culv_no", 50, "Culvert"},
                {"bridge", 50, "Bridge"},
                {"guard_no", 50, "Guardrail"},
            },
        .key = "special",
        .variables = {at(2, "special"), at(3, "special")},
        .companions =
            {
                {{"rm3det.special", "workfile.special"},
                 whenBlank(structures() + copy("loccode", "roadsec") + copy("twp"))},
                {"rm3time.special", whenBlank(structures())},
                {"rm3head.special", whenBlank(structures() + same({"roadsec", "twp"}))},
            },
        .sorts = {twin("&Project Code", "getrm3cd"), twin("&Description", "getrm3c2")},
    };
}

/// Calls of the response log, so that a crew's work is booked against the call that asked for it.
Picker getzlgm2() {
    // As in orderedWork(), a call without work codes leaves those of the worksheet alone.
    const Copies call = structures() + same({"rdname", "twp"}) + copy("opno").whenSet() +
                        copy("workcode", "opcode").whenSet() + copy("project", "wonumber") +
                        copy("bloc", "location") + copy("eloc", "toloc");
    // Only the header takes the caller's name and address; a detail line gets the call alone.
    const Copies caller = same({"lname", "fname", "phone", "ad1", "ad2", "city", "state", "zip"});
    return {
        .name = "getzlgm2",
        .caption = "Select Response Log Records",
        .heading = "Select Work Order from Response Log File",
        .table = "zlog",
        .alias = "zlogsel",
        .order = "logno",
        .columns =
            {
                {"logno", 85, "Log #"},
                {"date", 65, "Date"},
                {"callinst", 150, "Problem"},
                {"route", 65, "Route"},
                {"rdname", 200, "Road Name"},
                {"location", 100, "Location"},
                {"wonumber", 85, "Work Order #"},
            },
        .key = "logno",
        .variables = {at(2, "logno")},
        .companions =
            {
                {"rm3head.logno", call + caller + copy("rtno", "route") + copy("roadsec", "loccode") +
                                      copy("log_point") + copy("com2", "callinst") +
                                      copy("complete", "dated")},
                {"rm3det.logno", call + same({"route", "loccode"}) + copy("blog", "log_point")},
            },
        .sorts =
            {
                resort("&Date", "date1"),
                resort("Road &Name", "rdname"),
                resort("&Work Order", "wonumber"),
                resort("&Log #", "logno"),
            },
    };
}

/// Daily crew worksheets.
Picker getdwsws() {
    // There are no companions, so a pick hands back the worksheet number and nothing else. Some
    // sorts name an order that differs from the column shown, such as `rdname1` for `rdname`, so
    // an order cannot be derived from the field's name.
    return {
        .name = "getdwsws",
        .caption = "Select Daily Crew Worksheet ",
        .heading = "Select Daily Crew Worksheet",
        .table = "rm3head",
        .alias = "dwshead",
        .order = "recnum",
        .columns =
            {
                {"recnum", 50, "WS#"},
                {"date", 60, "Date"},
                {"project", 80, "Project/\nWork Order"},
                {"rtno", 70, "Route"},
                {"rdname", 90, "Road Name"},
                {"roadsec", 100, "Road Sec."},
                {"bloc", 100, "From Loc."},
                {"eloc", 100, "To Loc."},
                {"special", 0, "Project Code"},
            },
        .key = "recnum",
        .variables = {at(2, "recnum"), at(3, "recnum")},
        .sorts =
            {
                resort("Road &Name", "rdname1"),
                resort("W&S #", "recnum"),
                resort("&Work Order", "project1"),
                resort("&Date", "date"),
                resort("&Project Code", "special"),
            },
    };
}

} // namespace

void addProjectPickers(Catalog& catalog) {
    catalog.add(getwork());
    catalog.add(getwork2());
    catalog.add(getrm3cd());
    // The name must equal the one given to the description twin in getrm3cd(), because the sort
    // refers to its picker by name.
    catalog.add(sortTwin(getrm3cd(), "getrm3c2", "desc", {"desc"}));
    catalog.add(getzlgm2());
    catalog.add(getdwsws());
}

} // namespace pickers
