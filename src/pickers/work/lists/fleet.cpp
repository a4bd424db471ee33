/*
 * Describes the pickers for equipment, vehicles and maintenance codes, and adds them to the
 * catalog. Equipment can come from the cost table or from the vehicle table, and a choice from
 * either also copies its costs into the record. The shared copy rules take the name of the hourly
 * cost column, so both sources fill the same target fields.
 */
#include "pickers/work/lists/lists.hpp"
#include "shell/catalog.hpp"

using namespace shell;

namespace pickers {
namespace {

// The cost table and the vehicle table differ in the column that holds the hourly cost.

Copies newCosts(const std::string& hourly) {
    // With "unit", newcost takes the rate from the cost table; with "rental", from the vehicle
    // table. The cost per mile is cpm in both.
    return {copy("newcost", hourly), copy("newcpm", "cpm")};
}

// A target that this list leaves out gets no costs from either picker. wodetail takes the hourly
// cost alone, and the spreader has its own pair of fields, so that it does not overwrite the costs
// of eq1.
std::vector<Companion> chargedCosts(const std::string& hourly) {
    return {
        {{"rm3det.eq1", "rm3time.eq1"}, {copy("eq1cost", hourly), copy("eq1cpm", "cpm")}},
        {"wodetail.eq1", {copy("eq1cost", hourly)}},
        {"rm3time.spreader", {copy("scost", hourly), copy("scpm", "cpm")}},
    };
}

/// The active equipment of the cost table.
Picker geteqp() {
    // The cost table holds other kinds of rows too, so the listing asks for type 'E'. It tests for
    // inactive being other than 'Y', which lets a blank mark count as active.
    Picker picker{
        .name = "geteqp",
        .caption = "Select Equipment",
        .table = "mtable",
        .alias = "mtables",
        .order = "cd",
        .listing = "cdtype = 'E' .AND. inactive <> 'Y'",
        .columns =
            {
                {"cd", 75, "Code"},
                {"matdesc", 150, "Description"},
                {"unit", 100, "Hourly Rate"},
                {"cpm", 100, "Cost Per Mile"},
                {"vendor", 150, "Vendor"},
            },
        .key = "cd",
        .variables = {at(1, "fake"), also(at(1, "ceq"), newCosts("unit")), at(2, "eq"), at(2, "item")},
        .companions = chargedCosts("unit"),
    };
    // These targets are filled from the cost table alone and are therefore not in the shared
    // rules. The second also needs matdesc for its description.
    picker.companions.push_back({"ditchwrk.eq1", {copy("eq1cost", "unit")}});
    picker.companions.push_back(
        {{"ttran.item", "ttran2.item"}, {copy("ucost", "unit"), copy("idesc", "matdesc")}});
    return picker;
}

/// The vehicles of the fleet program.
Picker getveh() {
    // Must deliver the same target fields as geteqp(), because a setting decides which of the two
    // opens for rm3det.eq1.
    return {
        .name = "getveh",
        .caption = "Select Vehicle/Equipment",
        .table = "vehicle",
        .alias = "vehicle2",
        .order = "inv_no",
        .columns =
            {
                {"inv_no", 75, "Vehicle "},
                {"make", 145, "Make"},
                {"model", 145, "Model"},
                {"rental", 60, "Cost/Hr."},
                {"miles", 55, "Odometer"},
                {"hours", 55, "Hours"},
                {"date", 55, "Date"},
            },
        .key = "inv_no",
        .variables = {at(2, "veh"), at(2, "vnum"), also(at(2, "eqp"), newCosts("rental")), at(2, "eq"),
                      at(4, "veh")},
        .companions = chargedCosts("rental"),
    };
}

/// Vehicle maintenance codes.
Picker getvcode() {
    // The other order is a button that sorts this same list again by intcode, so no twin has to be
    // added to the catalog.
    return {
        .name = "getvcode",
        .caption = "Select Maintenance Code",
        .table = "vemtab",
        .alias = "vemtab2",
        .order = "code",
        .columns =
            {
                {"code", 100, "Code"},
                {"descript", 150, "Description"},
                {"costcat", 100, "Cost Category"},
                {"intcode", 100, "Internal Code"},
                {"hstcode", 100, "Classification"},
                {"typecost", 50, "M or O"},
            },
        .key = "code",
        .variables = {at(2, "code"), at(2, "mntcode")},
        .buttons = {resort("&Sort List by Internal Code", "intcode")},
    };
}

} // namespace

void addFleetPickers(Catalog& catalog) {
    catalog.add(geteqp());
    catalog.add(getveh());
    catalog.add(getvcode());
}

} // namespace pickers
