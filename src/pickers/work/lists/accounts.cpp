/*
 * Describes the pickers for expense accounts, custom codes and receivable accounts, and adds them
 * to the catalog. Lists that differ mainly in their order are derived from a first one through
 * sortTwin(), then adjusted where they hand back something else. Sort choices refer to other
 * pickers by name, so a name used there must also be added to the catalog.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

/// Active expense accounts by code.
Picker getbuexp() {
    // The listing condition leaves out any account whose acode is not 'Y'. The sort choices name
    // this picker too, so that the user can come back to it from a twin.
    return {
        .name = "getbuexp",
        .caption = "Select Budget Expenditure Account",
        .heading = "Select Budget Account",
        .table = "buexp",
        .alias = "buexp2",
        .order = "code",
        .listing = "acode = 'Y'",
        .columns =
            {
                {"code", 150, "Account"},
                {"desc", 200, "Description"},
                {"fund", 50, "Fund"},
                {"type", 50, "Type"},
                {"unencumber", 100, "Unencumbered"},
                {"incola", 20, "A"},
                {"incol", 20, "U"},
            },
        .key = "code",
        .variables = {at(2, "account"), at(2, "code"), at(2, "acct")},
        .sorts = {twin("&Account", "getbuexp"), twin("&Description", "getexp2"), twin("&Type", "getexp3")},
    };
}

/// Pairs of custom codes by the first. A record always takes both codes from one pair.
Picker getbucds() {
    // The companions keep a pair whole: a choice for moptab.custom puts cd1 into that field and
    // cd2 of the same row into custom2. In name the two fields are called customn and custom2n.
    return {
        .name = "getbucds",
        .caption = "Select Custom Code",
        .table = "bucds",
        .order = "bucds1",
        .columns = {{"cd1", 100, "Category"}, {"desccd1", 200}, {"cd2", 100, "Class"}, {"desc", 200}},
        .key = "cd1",
        .variables = {at(2, "bcustom"), at(2, "cd1")},
        .companions =
            {
                {{"bu2.custom", "moptab.custom"}, {copy("custom2", "cd2")}},
                {"name.customn", {copy("custom2n", "cd2")}},
            },
    };
}

/// By the second code, which is what it hands back.
Picker getbucd2() {
    // Key, variables and companions have to change together. The field now receives cd2, so the
    // companion must bring cd1 to the other field; with the companions of getbucds() the pair
    // would be torn.
    Picker picker = sortTwin(getbucds(), "getbucd2", "bucds2", {"cd2", "desc"});
    picker.key = "cd2";
    picker.variables = {at(2, "bcustom2"), at(2, "cd2")};
    picker.companions = {
        {{"bu2.custom2", "moptab.custom2"}, {copy("custom", "cd1")}},
        {"name.custom2n", {copy("customn", "cd1")}},
    };
    return picker;
}

/// Receivable accounts by identifier.
Picker gettwpr() {
    return {
        .name = "gettwpr",
        .caption = "Select A/R Identifier",
        .table = "townr",
        .alias = "townr2",
        .order = "tunit",
        .columns = {{"unit", 100, "A/R ID"}, {"tname", 300}, {"balance", 200, "Current Balance"}},
        .key = "unit",
        .variables = {at(2, "rtwp"), at(2, "unit"), at(1, "billto")},
        .sorts = {twin("&A/R Identifier", "gettwpr"), twin("&Company Name", "gettwpr2")},
    };
}

/// By company name; still hands back the identifier.
Picker gettwpr2() {
    Picker picker = sortTwin(gettwpr(), "gettwpr2", "tname", {"tname"});
    // The twin puts tname first, so index 0 is the name column here, which has no heading in
    // gettwpr(). With another leading column this line would rename the wrong one.
    picker.columns[0].heading = "A/R NAME";
    return picker;
}

/// As they are stored; hands back the company name.
Picker gettwprn() {
    return {
        .name = "gettwprn",
        .caption = "Select A/R Company Name",
        .table = "townr",
        .columns = {{"tname", 300}, {"unit", 50, "A/R ID"}},
        .key = "tname",
        .variables = {at(2, "tnam")},
    };
}

} // namespace

void addAccountPickers(Catalog& catalog) {
    // The second and third pickers exist just here, and their names must equal those in the sort
    // choices of getbuexp().
    catalog.add(getbuexp());
    catalog.add(sortTwin(getbuexp(), "getexp2", "desc", {"desc"}));
    catalog.add(sortTwin(getbuexp(), "getexp3", "type", {"type"}));
    catalog.add(getbucds());
    catalog.add(getbucd2());
    catalog.add(gettwpr());
    catalog.add(gettwpr2());
    catalog.add(gettwprn());
}

} // namespace pickers
