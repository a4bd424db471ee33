/*
 * Describes the lists of constituents, which show one table by company name, phone or last name,
 * and adds them to the catalog. A choice fills in more than the field it was made for: companions
 * copy the contact details into the record, by rules that depend on the table being filled. Those
 * rules are written once for each target table and reused by the pickers.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// The contact block of each table that records a constituent. It includes the target's own field, which so
// gets the key a second time.

Copies nameAndAddress() {
    // These fields bear the same name in the constituent table and in the targets, so no renaming
    // is needed.
    return same({"lname", "fname", "ad1", "ad2", "city", "state", "zip"});
}

// In copy() the target comes first and the source second: the call's phone takes wphone, and its
// phone2 takes hphone.
Copies ofCall() {
    return nameAndAddress() + same({"vendorno", "fax"}) + copy("cname", "supnam") + copy("phone", "wphone") +
           copy("phone2", "hphone");
}

Copies ofWorksheet() {
    return nameAndAddress() + copy("vendorno") + copy("vendnam", "supnam") + copy("phone", "wphone");
}

Copies ofPayment() {
    return nameAndAddress() + copy("company", "supnam") + copy("phone", "wphone");
}

// A permit names its phone fields as the constituent table does, so they go over under their own
// names.
Copies ofPermit() {
    return nameAndAddress() + same({"wphone", "hphone", "email"});
}

/// Constituents by company name; hands back their number.
Picker getzvndn() {
    return {
        .name = "getzvndn",
        .caption = "Select Constituent",
        .heading = "Select Constituent By Company Name",
        .table = "zname",
        .alias = "znames",
        .order = "name8",
        .columns =
            {
                {"vendorno", 50, "Vendor #"},
                {"supnam", 200, "Vendor Name"},
                {"lname", 100, "Last Name"},
                {"fname", 100, "First Name"},
                {"wphone", 100, "Work Phone"},
            },
        .key = "vendorno",
        .variables = {at(2, "supnum")},
        .companions = {{"zlog.vendorno", ofCall()}, {"rm3head.vendorno", ofWorksheet()}},
    };
}

/// The same list; hands back the company name.
Picker getzvend() {
    Picker picker = sortTwin(getzvndn(), "getzvend", "name8", {"supnam", "lname", "fname", "wphone"});
    picker.key = "supnam";
    // A variable with "supnu" gets the number instead of this picker's key, the company name.
    picker.variables = {at(2, "cnam"), at(2, "supna"), giving(at(2, "supnu"), "vendorno")};
    picker.companions = {
        {"zlog.cname", ofCall()},
        {"rm3head.vendnam", ofWorksheet()},
        {"ttranpay.company", ofPayment()},
    };
    return picker;
}

Picker getzphon() {
    // The heading is replaced because the one taken over speaks of the company name; getzvend()
    // can keep it, being in that same order.
    Picker picker = sortTwin(getzvndn(), "getzphon", "iwork", {"wphone", "lname", "fname", "supnam"});
    picker.heading = "Select Constituent By Work/Cell Phone Number";
    picker.key = "wphone";
    picker.variables = {at(2, "phon")};
    picker.companions = {
        {"zlog.phone", without(ofCall(), "phone2")},
        {"rm3head.phone", ofWorksheet()},
        {"ttranpay.phone", ofPayment()},
        {"permits.wphone", ofPermit()},
    };
    return picker;
}

Picker getzlnam() {
    Picker picker = sortTwin(getzvndn(), "getzlnam", "clname", {"lname", "fname", "supnam", "wphone"});
    picker.heading = "Select Constituent By Last Name";
    // Index 0 is lname, which the twin has moved to the front; it has a width of 100 in
    // getzvndn().
    picker.columns[0].width = 120;
    picker.key = "lname";
    picker.variables = {at(2, "lnam"), at(3, "lnam")};
    picker.companions = {
        {"zlog.lname", ofCall()},
        {"rm3head.lname", ofWorksheet()},
        {"ttranpay.lname", ofPayment()},
        {"permits.lname", ofPermit()},
    };
    return picker;
}

} // namespace

void addConstituentPickers(Catalog& catalog) {
    catalog.add(getzvndn());
    catalog.add(getzvend());
    catalog.add(getzphon());
    catalog.add(getzlnam());
}

} // namespace pickers
