/*
 * Describes the pickers over the township, mail route, road class and surface type tables, and
 * registers them in the catalog. Each hands back its key to the variable or field it was opened
 * for. The township and mail route pickers also fill address fields of the record, under the names
 * that each target table uses.
 */
#include "roads/popups/popups.hpp"
#include "shell/catalog.hpp"

using namespace shell;

namespace roads {
namespace {

/// Townships by name; hands back the identifier.
Picker gettwp() {
    // For `oh1.unit` the township's name goes into `city`, while `mail.twp` takes the city, state
    // and zip of the township's address.
    return {
        .name = "gettwp",
        .caption = "Select Township",
        .table = "town",
        .order = "tname",
        .columns =
            {
                {"unit", 50, "Township", 2},
                {"tname", 200},
                {"city", 200, "City"},
                {"state", 50, "State"},
                {"zip", 100, "Zip"},
            },
        .key = "unit",
        .variables = {at(1, "unit"), at(2, "unit"), at(3, "unit"), at(2, "twp")},
        .companions =
            {
                {"oh1.unit", {copy("city", "tname")}},
                {"mail.twp", same({"city", "state", "zip"})},
            },
    };
}

/// A sibling program's mail routes, by city.
Picker getcity() {
    // Shared by the targets that name these two fields alike; `vemdept.city` and `permits.ccity`
    // spell out their copies because their fields have other names. The township goes to `twp` in
    // most tables that take it, but to `unit` in `zname`.
    const Copies stateAndZip = same({"state", "zip"});
    return {
        .name = "getcity",
        .caption = "Select Mail Route",
        .heading = "Select Mail Route (by City)",
        .table = "mail",
        .order = "city",
        .columns =
            {
                {"city", 150, "City"},
                {"tabval", 150, "Mail Route"},
                {"state", 50, "State"},
                {"zip", 100, "Zip"},
                {"twp", 50, "Twp"},
            },
        .key = "city",
        .variables = {at(2, "city")},
        .companions =
            {
                {{"town.city", "townr.city", "rinvloc.city", "permits.city"}, stateAndZip},
                {{"vjob.city", "vjobout.city", "ttranpay.city"}, stateAndZip},
                {{"zlog.city", "rm3head.city"}, stateAndZip + copy("twp")},
                {"hinv.city", stateAndZip + copy("twp") + copy("mail", "tabval")},
                {"zname.city", stateAndZip + copy("unit", "twp")},
                {"vemdept.city", {copy("state"), copy("zipcode", "zip")}},
                {"permits.ccity", {copy("cstate", "state"), copy("czip", "zip")}},
            },
    };
}

// The description is shown only to help the choice; the class code alone is handed back.
Picker getclass() {
    return {
        .name = "getclass",
        .caption = "Select Road Class",
        .table = "rdclass",
        .order = "class",
        .columns = {{"class", 200, "Class"}, {"desc", 500, "Description"}},
        .key = "class",
        .variables = {at(1, "class")},
    };
}

// The order and the key have different names here: the list is ordered by `rdtype`, but the field
// handed back is `type`.
Picker gettype() {
    return {
        .name = "gettype",
        .caption = "Select Road Surface Type",
        .heading = "Select Road Surface Type ",
        .table = "rdtype",
        .order = "rdtype",
        .columns = {{"type", 200, "Surface Type"}, {"desc", 500, "Description"}},
        .key = "type",
        .variables = {at(1, "type")},
    };
}

} // namespace

void addTablePickers(Catalog& catalog) {
    for (const auto picker : {gettwp, getcity, getclass, gettype})
        catalog.add(picker());
}

} // namespace roads
