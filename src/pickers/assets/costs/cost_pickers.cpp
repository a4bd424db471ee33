/*
 * Builds four pickers on the cost table from one description. `getmat` holds the columns, the
 * target variables and the companions, which copy further columns of the chosen row according to
 * the field being filled. The sort twins reorder that description, and `getmtab` takes a copy of
 * it and lifts its restrictions.
 */
#include "pickers/assets/costs/cost_pickers.hpp"

#include "pickers/assets/fuel.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

// A caller asks for the cost by having `newcost` in its workspace; for the others the copy is
// skipped.
bool callerWantsCost(const Pick& pick) {
    return pick.workspace.has("newcost");
}

// Each copy names the target first and the column second, or one name where both agree. A pick for
// `RM3time.mat3` thus also puts the row's `unit` into `mat3cost`. The listing drops only rows
// whose `inactive` is 'Y', so a blank there keeps the row in the list.
Picker getmat() {
    return {
        .name = "getmat",
        .caption = "Select Materials",
        .table = "mtable",
        .alias = "mtables",
        .order = "cd",
        .listing = "cdtype = 'M' .AND. inactive <> 'Y'",
        .columns =
            {
                {"cd", 100, "Code"},
                {"matdesc", 200, "Description"},
                {"unit", 75, "Cost"},
                {"unittype", 75, "Type Unit"},
                {"vendor", 200, "Vendor"},
            },
        .key = "cd",
        .variables =
            {
                at(2, "cd"),
                also(at(1, "cmat"), {copy("newcost", "unit").when(callerWantsCost)}),
                at(2, "mat"),
                at(2, "item"),
            },
        // The capitals are as the sibling programs' forms spell these targets.
        .companions =
            {
                {{"ditchwrk.mat1", "rm3det.mat1"}, {copy("mat1cost", "unit")}},
                {"wodetail.mat1", {copy("mat1cost", "unit"), copy("unittype")}},
                {{"ttran.item", "ttran2.item"}, {copy("ucost", "unit"), copy("idesc", "matdesc")}},
                {{"RM3DET.FUELPART", "rm3det.fuelpart"}, pricedFuel("rm3det", "unit")},
                {"RM3time.FUELPART", pricedFuel("rm3time", "unit")},
                {"RM3time.mat1", {copy("mat1cost", "unit")}},
                {"RM3time.mat2", {copy("mat2cost", "unit")}},
                {"RM3time.mat3", {copy("mat3cost", "unit")}},
                {"RM3time.mat4", {copy("mat4cost", "unit")}},
                {"RM3time.mat5", {copy("mat5cost", "unit")}},
            },
        .sorts = {twin("&Material", "getmat"), twin("&Description", "getmat2"), twin("&Supplier", "getmat3")},
    };
}

// Materials and equipment, in use or not.
Picker getmtab() {
    // Changes a copy, so the targets and companions of `getmat` carry over, and additions made
    // there appear here too.
    Picker picker = getmat();
    picker.name = "getmtab";
    picker.heading = "Select Materials/Equipment from Cost Table File";
    picker.alias = "mtable";
    picker.listing = {};
    // Shown straight after the code, because the list now mixes materials with other types.
    picker.columns.insert(picker.columns.begin() + 1, {"cdtype", 20});
    // The twins list only active materials, so switching to one from here would drop rows.
    picker.sorts.clear();
    return picker;
}

} // namespace

void addCostPickers(Catalog& catalog) {
    catalog.add(getmat());
    catalog.add(sortTwin(getmat(), "getmat2", "matdesc", {"matdesc"}));
    catalog.add(sortTwin(getmat(), "getmat3", "vendor", {"vendor"}));
    catalog.add(getmtab());
}

} // namespace pickers
