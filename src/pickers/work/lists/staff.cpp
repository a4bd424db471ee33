/*
 * Builds the pickers for employees, crews, pay types and users, and registers them. Picking an
 * employee or a pay type also fills rates and accounts on the record being edited, and the two
 * have to agree: a pay type with rates of its own puts them on the worksheet line, and a later
 * pick of an employee must not overwrite them. The conditions paidAsUsual() and hasOwnRates()
 * decide this, each from the record as it stands at the pick.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// Most targets receive the employee's identifier, the picker's key. Those wrapped in `giving`
// receive the name instead, and those in `also` get rates beside the identifier.
std::vector<KeyCase> employeeTargets() {
    return {
        also(at(1, "dflt"),
             {copy("dfltrate01", "rate01"), copy("dfltotrate", "otrate"), copy("dfltpaytyp", "paytype")}),
        "insp2.inspector",
        "insp2.insp2",
        at(1, "insp2"),
        also(at(1, "cemp"), {copy("nempreg", "rate01"), copy("nempot", "otrate")}),
        at(2, "emp"),
        at(1, "emp"),
        at(3, "emp"),
        at(1, "inspect"),
        at(2, "mecha"),
        at(2, "forem"),
        at(3, "forem"),
        at(4, "emp"),
        giving("rm3crew.foreman", "name01"),
        at(2, "owner"),
        giving("rhead.empname", "name01"),
        at(2, "item"),
    };
}

/// A line booked under another pay type than the employee's own has rates of that type, and keeps them.
bool paidAsUsual(const Pick& pick) {
    // Compares the line's own pay type with that of the chosen employee. With REG for the
    // employee, a line that is blank or REG takes the employee's rates; a line booked as HOL keeps
    // what it has.
    const tables::Value booked = pick.get("paytype");
    return booked.isBlank() || booked == pick.chosen.get("paytype");
}

// `rm3det` is the only target whose rates depend on the booked pay type; `rm3time` takes them
// unconditionally. The shared `booking` copies only values that the employee has, so a missing
// account does not clear the line's.
std::vector<Companion> employeePay() {
    const Copy rate = copy("emp1rate", "rate01");
    const Copy overtime = copy("emp1otr", "otrate");
    const Copies booking = whenSet(same({"paytype", "regact", "otact"}));
    return {
        {{"ditchwrk.emp1", "wodetail.emp1"}, {rate}},
        {{"maint2.employee", "vjob.mechanic", "stdvjob.mechanic"}, {copy("rate", "rate01")}},
        // The rates come first: they are judged by the pay type that the line had before the pick.
        {"rm3det.emp1", Copies{rate.when(paidAsUsual), overtime.when(paidAsUsual)} + booking},
        {"rm3time.emp1", Copies{rate, overtime} + booking},
        {{"vjoblab.chg1", "stdlab.chg1"}, {copy("rate", "rate01"), copy("otrate")}},
        {{"ttran.item", "ttran2.item"},
         {copy("ucost", "rate01"), copy("idesc", "class01"), constant("item", "LABOR")}},
    };
}

/// Active employees by their identifier, which is their initials.
Picker getemp() {
    // The list leaves out employees without an identifier, since there would be no key to hand
    // back. An `inactive` flag left blank counts as active, as only Y excludes.
    return {
        .name = "getemp",
        .caption = "Select Employee",
        .table = "dwsfmast",
        .order = "initial",
        .listing = ".NOT. EMPTY(initial01) .AND. inactive <> 'Y'",
        .columns =
            {
                {"initial01", 50, "Emp ID"},
                {"name01", 150, "Name"},
                {"rate01", 100, "Rate"},
                {"otrate", 100, "O.T. Rate"},
                {"paytype", 100, "Pay Type"},
                {"emp01", 100, "Emp #"},
            },
        .key = "initial01",
        .variables = employeeTargets(),
        .companions = employeePay(),
        .sorts = {twin("Emp &ID", "getemp"), twin("&Name", "getemp2n"), twin("&Emp #", "getemp2o")},
    };
}

/// By employee number.
Picker getemp2o() {
    Picker picker = sortTwin(getemp(), "getemp2o", "emp01", {"emp01"});
    // Widths go by position, after sortTwin() has arranged the columns for this list. Reordering
    // the columns of getemp() therefore changes which fields get them.
    picker.columns[0].width = 50;
    picker.columns[1].width = 150;
    picker.columns[2].width = 100;
    return picker;
}

Picker getcrew() {
    return {
        .name = "getcrew",
        .caption = "Select Crew",
        .table = "rm3crew",
        .alias = "rm3crew2",
        .order = "crew",
        .columns = {{"crew", 100, "Crew"}, {"desc", 200, "Description"}, {"foreman", 100, "Foreman"}},
        .key = "crew",
        .variables = {at(2, "crew")},
    };
}

// The regular rate decides for both rates. A type with `payreg` 0 leaves the line's regular and
// overtime rates alone, even if its `payot` is 20.
bool hasOwnRates(const Pick& pick) {
    return pick.chosen.number("payreg") > 0;
}

// With `cfbtitle` holding NIGHT the remark reads "BONUS COST CATEGORY IS NIGHT"; without a title
// it is a single blank, not an empty string.
std::string bonusTitle(const tables::Workspace& workspace) {
    const std::string title = workspace.text("cfbtitle");
    return title.empty() ? " " : "BONUS COST CATEGORY IS " + title;
}

/// Pay types, with their accounts and rates.
Picker getpaytp() {
    // A worksheet line takes an account only if the pay type has one, whereas the employee and
    // work code tables take both accounts as they are.
    const Copies accounts = same({"regact", "otact"});
    return {
        .name = "getpaytp",
        .caption = "Select Pay Type",
        .table = "paytab",
        .alias = "paytabx",
        .order = "code",
        .columns =
            {
                {"code", 100, "Pay Type"},
                {"descript", 200, "Description"},
                {"regact", 100, "Regular Account"},
                {"otact", 100, "OT Account"},
                {"costcat", 75, "Category"},
            },
        .key = "code",
        .variables = {at(2, "paytype"), at(1, "paytype1")},
        .companions =
            {
                {"rm3det.paytype", whenSet(accounts) + copy("emp1rate", "payreg").when(hasOwnRates) +
                                       copy("emp1otr", "payot").when(hasOwnRates)},
                {{"dwsfmast.paytype", "moptab.paytype"}, accounts},
                {at(1, "paytype1"),
                 {copy("COSTCAT1", "costcat"), copy("regact1", "regact"), copy("otact1", "otact")}},
                {"tcpaytabx.code", {copy("descript").whenBlank()}},
            },
        .remark = bonusTitle,
    };
}

/// Users, as they are stored.
Picker getzuser() {
    return {
        .name = "getzuser",
        .caption = "Select User",
        .table = "zuser",
        .columns = {{"id", 200, "User ID"}, {"lastname", 200, "Last Name"}, {"firstname", 200, "First Name"}},
        .key = "id",
        .variables = {at(2, "who"), at(2, "take"), at(4, "user")},
    };
}

} // namespace

void addStaffPickers(Catalog& catalog) {
    catalog.add(getemp());
    catalog.add(getemp2o());
    // The twin sorts of getemp() refer to `getemp2n` and `getemp2o` by name, so both must be
    // registered under exactly these names.
    catalog.add(sortTwin(getemp(), "getemp2n", "name", {"name01"}));
    catalog.add(getcrew());
    catalog.add(getpaytp());
    catalog.add(getzuser());
}

} // namespace pickers
