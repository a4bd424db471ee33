/*
 * Builds the vendor pickers: one hands back the vendor number, the other two the company name,
 * listed by present or former name. Whichever half the target takes, the companions fill the other
 * half and, depending on the record, address, phone, budget code and account. The picker by name
 * starts as a copy of the one by number, so both list the same active vendors. A record that can
 * be filled from either side usually needs an entry in both companion lists.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// Serves records that name these fields as the vendor table does. `vjobout` and `permits` have
// names of their own and list each copy.
Copies address() {
    return same({"ad1", "ad2", "city", "state", "zip"});
}

// The vendor table has a field `phone` as well, which `permits` takes as `ccphone`. The usual
// phone of a record comes from `hphone`, so the two names must not be merged.
Copy phone() {
    return copy("phone", "hphone");
}

// A code already entered is kept; the vendor's account only fills an empty one.
Copy defaultAccount() {
    return copy("code", "account").whenBlank();
}

/// Both of these set a vendor number and its budget code, whatever else the target's name holds.
KeyCase currentVendor() {
    // `instead` replaces the usual write of the key. Both pickers can therefore share this case,
    // although one has the number as its key and the other the name.
    return instead(at(1, "cnum"), {copy("cnum", "vendorno"), copy("ccode", "vend14c")});
}

KeyCase newVendor() {
    return instead(at(1, "nnum"), {copy("nnum", "vendorno"), copy("ncode", "vend14c")});
}

// Used in both lists, because `buinv.vendorno` can be filled from either picker. The result is the
// same: getname() hands this field the number, not its own key.
Companion invoiceVendor() {
    return {"buinv.vendorno", {copy("vend14c"), copy("vendor", "supnam")}};
}

// Here the target holds the number, so each entry supplies the name, under whatever field the
// record has for it: `supname`, `vendor`, `vendnam`, `shipname` or `dsupname`.
std::vector<Companion> companionsOfNumber() {
    const Copy name = copy("supname", "supnam");
    return {
        {{"rquo.supnum", "rord.supnum", "rrcp.supnum", "rawpop.supnum", "workfile.supnum"}, {name, phone()}},
        {{"rhead.supnum", "rawparts.supnum"}, {name}},
        {{"raw.supnum", "raw2.supnum"}, {name, phone(), defaultAccount()}},
        {{"bu2.vendorno", "butran.vendorno"},
         address() + copy("vend14c") + copy("vendor", "supnam") + defaultAccount()},
        {"butran.shipto", {copy("shipname", "supnam")}},
        {"rm3det.vendorno", {copy("vendnam", "supnam")}},
        {"rm3head.vendorno", address() + copy("vendnam", "supnam") + same({"fname", "lname"}) + phone()},
        {"mtable.vendorno", {copy("vendor", "supnam")}},
        invoiceVendor(),
        {at(1, "dsup"), {copy("dsupname", "supnam"), copy("dphone", "hphone")}},
    };
}

// `customn` decides for both custom codes. If it is 0, neither `custom` nor `custom2` of the
// budget record is touched, whatever `custom2n` holds.
bool hasCustomCodes(const Pick& pick) {
    return pick.chosen.number("customn") > 0;
}

// The mirror of companionsOfNumber(): the target holds the name and the entries supply the number,
// as `supnum`, `vendorno` or `dsupnum`.
std::vector<Companion> companionsOfName() {
    const Copy number = copy("supnum", "vendorno");
    const Copies budget = address() + same({"vend14c", "vendorno"}) + defaultAccount();
    return {
        {{"rquo.supname", "rord.supname", "rrcp.supname", "rawpop.supname", "workfile.supname"},
         {number, phone()}},
        {{"rhead.supname", "rawparts.supname"}, {number}},
        {{"raw.supname", "raw2.supname"}, {number, phone(), defaultAccount()}},
        {"bu2.vendor", budget + copy("custom", "customn").when(hasCustomCodes) +
                           copy("custom2", "custom2n").when(hasCustomCodes)},
        {"butran.vendor", budget},
        {{"rm3det.vendnam", "buinv.vendor", "mtable.vendor"}, {copy("vendorno")}},
        {"rm3head.vendnam", address() + same({"vendorno", "fname", "lname"}) + phone()},
        invoiceVendor(),
        {"townr.tname", address() + same({"fax", "email", "mcode", "fedid"}) + phone()},
        {"vjobout.odepart",
         {copy("oaddress1", "ad1"), copy("oaddress2", "ad2"), copy("ocity", "city"), copy("ostate", "state"),
          copy("ozip", "zip"), copy("vendorno")}},
        {"permits.contractor",
         {copy("cad1", "ad1"), copy("cad2", "ad2"), copy("ccity", "city"), copy("cstate", "state"),
          copy("czip", "zip"), copy("chphone", "hphone"), copy("cwphone", "wphone"), copy("ccphone", "phone"),
          copy("cemail", "email")}},
        {at(1, "dsup"), {copy("dsupnum", "vendorno"), copy("dphone", "hphone")}},
    };
}

/// Active vendors by number.
Picker getvend() {
    return {
        .name = "getvend",
        .caption = "Select Vendor",
        .heading = "Select Vendor By Vendor Number",
        .table = "name",
        .alias = "name2",
        .order = "supnum",
        .listing = "acode = 'Y'",
        .columns =
            {
                {"vendorno", 50, "Vendor #"},
                {"supnam", 200, "Vendor Name"},
                {"contact", 100, "Contact"},
                {"compdate", 100, "Compliance Date"},
                {"hphone", 75, "Phone"},
                {"fax", 75, "Fax"},
            },
        .key = "vendorno",
        .variables = {at(1, "bv"), at(1, "ev"), currentVendor(), newVendor(), at(2, "num"), at(2, "sup"),
                      at(2, "vend")},
        .companions = companionsOfNumber(),
    };
}

/// By company name, which is what it hands back.
Picker getname() {
    // Table, alias, caption and the filter on `acode` stay as getvend() sets them. The key changes
    // to the name, so variables and companions are replaced with it.
    Picker picker = getvend();
    picker.name = "getname";
    picker.heading = "Select Vendor By Company Name";
    picker.order = "name8";
    picker.columns = {
        {"supnam", 150, "Vendor Name"}, {"oldname", 150, "Previously Known As"},
        {"contact", 100, "Contact"},    {"compdate", 100, "Compliance Date"},
        {"vendorno", 50, "Vendor #"},   {"hphone", 75, "Phone"},
    };
    picker.key = "supnam";
    // The `giving` cases are targets that hold a number; without them they would receive the
    // company name.
    picker.variables = {
        at(2, "supnam"),
        at(2, "supnm"),
        at(2, "vendn"),
        currentVendor(),
        newVendor(),
        giving("buinv.vendorno", "vendorno"),
        giving(at(2, "supnu"), "vendorno"), // `tbvmpop` sends the variables for vendor numbers here too
    };
    picker.companions = companionsOfName();
    picker.sorts = {twin("&Vendor Name", "getname"), twin("&Previously Known As", "getnamep")};
    return picker;
}

} // namespace

void addVendorPickers(Catalog& catalog) {
    catalog.add(getvend());
    catalog.add(getname());
    // Derived from getname(), so it still fills records by the present name; only the listing goes
    // by the former one.
    catalog.add(sortTwin(getname(), "getnamep", "pname", {"oldname"}));
}

} // namespace pickers
