/*
 * Builds five pickers over the signs, which differ mainly in their sort order, and one over a
 * sign's maintenance records. `signs()` is the common base, and `sortTwin` gives a copy of it a
 * name and an order. `signsForAllWork()` extends the base with two more work records before the
 * same step. The list opens `sign` under the alias `sign2`, the one that the record form and
 * `addNewSign` work on.
 */
#include "pickers/assets/signs/sign_pickers.hpp"

#include "pickers/assets/signs/new_sign.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/structure_copies.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// Copies the location with no further fields. `Extent::Point` is also what `addNewSign` uses when
// it carries a location the other way, from work record to sign.
Companion withSignLocation(const std::string& target) {
    return withLocation(target, {}, Extent::Point);
}

// The listing leaves out signs with an empty id and those whose `activity` is 'Y'. The key is the
// internal id, but the variables wrapped in `giving` get another field: the number that users
// know, or the legend. For `rsal.signnum` the route and road name are copied only when they are
// set. No name is set here, so a picker from this function needs `sortTwin` before it is
// registered.
Picker signs() {
    return {
        .caption = "Select Sign ",
        .table = "sign",
        .alias = "sign2",
        .listing = "sign_id <> '' .AND. activity <> 'Y'",
        .columns =
            {
                {"sign_id", 75, "Sign ID"},
                {"sign_no", 75, "Sign #"},
                {"legend", 50, "MUTCD"},
                {"desc", 75, "Description"},
                {"route_no", 50, "Route"},
                {"road_name", 125, "Road Name"},
                {"unit", 25, "Twp"},
                {"log_point", 75, "Log Point"},
                {"side", 10, "Dir"},
                {"dirface", 10},
                {"loccode", 75, "Road Section"},
                {"comments", 75, "Comments"},
            },
        .key = "sign_id",
        .variables =
            {
                giving(at(1, "leg"), "legend"),
                at(2, "signnum"),
                at(2, "signno"),
                at(2, "signid"),
                at(1, "signmat"),
                at(1, "signpic"),
                giving(at(1, "sign"), "sign_no"),
                giving(at(2, "sign"), "sign_no"),
                giving(at(2, "stru"), "sign_no"),
                giving(at(3, "signno"), "sign_no"),
            },
        .companions =
            {
                withSignLocation("rm3det.sign_no"),
                withSignLocation("rm3head.sign_no"),
                {"rsal.signnum", whenSet({copy("route_no"), copy("roadname", "road_name")})},
            },
        .sortLabel = "Sort Signs by:",
        .sorts =
            {
                twin("R&oad Name", "getsignrd"),
                twin("&Route", "getsignrt"),
                twin("Sign &ID", "getsignid"),
                twin("&Sign #", "getsignno"),
                twin("&MUTCD", "getsignmu"),
            },
        .buttons = {adding("Add &NEW Sign", addNewSign)},
        .instruction = "Right Mouse Click to Edit Exisiting Sign Master File Record",
        .editor = [](const Call& call) { call.run("adsign"); },
    };
}

/// Only two of the five give projects and logged calls the sign's location.
Picker signsForAllWork() {
    // `signs()` returns a new picker by value, so the companions added here do not reach the other
    // three sign pickers.
    Picker picker = signs();
    picker.companions.push_back(withSignLocation("project.sign_no"));
    picker.companions.push_back(withSignLocation("zlog.sign_no"));
    return picker;
}

Picker getsignrt() {
    Picker picker = sortTwin(signs(), "getsignrt", "route", {"route_no", "sign_no"});
    // Set on the finished twin, and on this one alone of the five.
    picker.ownOrder = "slog2";
    return picker;
}

// Given to the picker as a function and not as a fixed text, because the id has to be that of the
// sign current when the list is opened, not when the catalog is filled. It is read from `sign`,
// not from the list alias `sign2`.
tables::Filter ofCurrentSign(const tables::Workspace& workspace) {
    return {"sign_id = ?", {workspace.get("sign.sign_id")}};
}

// The alias `maint2b` keeps the list's cursor apart from a `maint2` that the caller has open. The
// column headed "Sign #" shows the internal id, not the number users know.
Picker getmaint() {
    return {
        .name = "getmaint",
        .caption = "Select Sign Maintenance Record",
        .heading = "Select Sign Maintenance Record ",
        .table = "maint2",
        .alias = "maint2b",
        .order = "mntdate",
        .listing = ofCurrentSign,
        .columns =
            {
                {"date", 60, "Date"},
                {"rep_cause1", 125, "Repair Cause"},
                {"rep_work1", 125, "Sign Work"},
                {"rep_work2", 125, "Post Work"},
                {"maint_id", 70, "Maint #"},
                {"sign_id", 70, "Sign #"},
            },
        .key = "maint_id",
    };
}

} // namespace

// The names given here must agree with those in the `sorts` of `signs()`, since the sort choices
// refer to the twins by name.
void addSignPickers(Catalog& catalog) {
    catalog.add(sortTwin(signsForAllWork(), "getsignid", "sign_id", {"sign_id"}));
    catalog.add(sortTwin(signs(), "getsignrd", "roadname", {"road_name", "sign_no"}));
    catalog.add(getsignrt());
    catalog.add(sortTwin(signs(), "getsignno", "sign_no", {"sign_no"}));
    catalog.add(sortTwin(signsForAllWork(), "getsignmu", "legend", {"legend"}));
    catalog.add(getmaint());
}

} // namespace pickers
