/*
 * Builds five pickers that share one description and differ mainly in sort order. Their rows come
 * from `raw` under the alias `rawpop`, which is also what the form `raw3` edits, so adding or
 * editing an item means placing the cursor and running that form. The location filters decide
 * which items are listed, and the companions decide what else a pick copies into the target
 * record.
 */
#include "pickers/assets/inventory/material_pickers.hpp"

#include "pickers/assets/fuel.hpp"
#include "shell/catalog.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;
using tables::Filter;
using tables::Workspace;

namespace pickers {
namespace {

// Only 'N' hides an item; one with a blank `acode` is still listed.
Filter allLocations(const Workspace&) {
    return "acode <> 'N'";
}

// Narrows the common filter instead of replacing it, so inactive items stay hidden. The location
// is passed as a parameter, so a quote in it cannot break the expression.
Filter myLocation(const Workspace& workspace) {
    return allLocations(workspace) &= Filter("loc = ?", {workspace.text("cfinvloc")});
}

// The filter the list opens with: an empty `cfinvloc` stands for no particular location.
Filter myLocationIfAny(const Workspace& workspace) {
    return workspace.text("cfinvloc").empty() ? allLocations(workspace) : myLocation(workspace);
}

void editItem(const Call& call) {
    call.run("raw3");
}

// The new row stays pending until the form saves it, so that REVERT leaves no blank item behind.
void addItem(const Call& call) {
    tables::Cursor& rawpop = call.workspace.cursor("rawpop");
    // Must come before the append, or the new row would not be held back as pending.
    rawpop.setBuffered(true);
    // The new item starts out active and at the caller's location. The form then opens on this
    // row, because it edits the current row of `rawpop`.
    rawpop.append({{"acode", "Y"}, {"loc", call.workspace.text("cfinvloc")}});
    editItem(call);
}

// Derives the target names from the field: "rm3time.mat2" gives `mat2`, so `loc` goes to `mat2loc`
// and `acost` to `mat2cost`. It suits only records that follow this naming.
Companion materialLine(const std::string& target) {
    const std::string field = tables::fieldOf(target);
    return {target, {copy(field + "loc", "loc"), copy(field + "cost", "acost")}};
}

// The three shared lists cover targets that take the same copies, and `+` adds what one target
// needs beyond them without changing the list itself. Copies marked `whenBlank` keep a code that
// the record already has.
std::vector<Companion> companions() {
    const Copies stock{copy("loc"), copy("cost", "acost"), copy("supnum"), copy("units")};
    const Copies item{copy("loc"), copy("ucost", "acost"), copy("idesc", "desc")};
    const Copies part{copy("loc1", "loc"), copy("cost1", "acost"), copy("desc1", "desc")};
    return {
        {"signmat.tagnum", stock + copy("desc")},
        {"rsal.tagnum", stock + copy("desc1", "desc")},
        materialLine("rm3det.mat1"),
        materialLine("rm3time.mat1"),
        materialLine("rm3time.mat2"),
        materialLine("rm3time.mat3"),
        materialLine("rm3time.mat4"),
        materialLine("rm3time.mat5"),
        materialLine("wodetail.mat1"),
        {{"ttran.item", "ttran2.item"}, item + copy("idesc2", "comments")},
        {{"ttranpay.item", "vtquote.item"}, item},
        {{"vehparts.part1", "vfluid.part1"}, part},
        {"vjobpart.part1", part + copy("partcode1", "vcode").whenBlank()},
        {"RM3DET.FUELPART", pricedFuel("rm3det", "acost") + copy("vemcode", "vcode").whenBlank()},
        {"dwsfmast.material", {copy("location", "loc")}},
    };
}

// Has no name or order here: each use goes through `sortTwin`, which is given both. Every call
// builds a new description, so a twin can alter its own without touching the others.
Picker materials() {
    return {
        .caption = "Select Materials",
        .maximised = true,
        .table = "raw",
        .alias = "rawpop",
        .listing = myLocationIfAny,
        .columns =
            {
                {"tagnum", 120, "Material"},
                {"loc", 55, "Location"},
                {"loc2", 55, "Shelf/Bin"},
                {"qtyhand", 50, "Qty Hand"},
                {"desc", 170, "Description"},
                {"acost", 50, "Cost"},
                {"units", 30, "Units"},
                {"type", 75, "Type"},
                {"supname", 200, "Supplier Name"},
                {"supnum", 50, "Supplier #"},
            },
        .key = "tagnum",
        .variables = {at(2, "mat"), at(2, "part"), at(2, "cd"), at(2, "item"), at(3, "mat"),
                      at(1, "materialb"), at(1, "materiale")},
        .companions = companions(),
        .sorts =
            {
                twin("&Type", "getmattp"),
                twin("&Description", "getmatds"),
                twin("Shelf/&Bin", "getmatsb"),
                twin("&Supplier", "getmatsp"),
                twin("&Material", "getmatgp"),
            },
        .buttons =
            {
                refilter("Show M&Y Location", myLocation),
                refilter("Show &ALL Locations", allLocations),
                adding("Add &NEW Inventory Item", addItem),
            },
        .instruction = "Right Mouse Click to Edit Exisiting Inventory Record",
        .editor = editItem,
    };
}

Picker getmatgp() {
    Picker picker = sortTwin(materials(), "getmatgp", "tagnum", {"tagnum"});
    picker.ownOrder = "rtag";
    return picker;
}

// Copies less than its twins do: no comments, and no location for an employee.
Picker getmatds() {
    Picker picker = sortTwin(materials(), "getmatds", "desc", {"desc"});
    // The whole entry goes, since the location is all it copies.
    std::erase_if(picker.companions,
                  [](const Companion& companion) { return companion.targets.matches("dwsfmast.material"); });
    // Only the `ttran` entry has `idesc2`; the other entries come through unchanged.
    for (Companion& companion : picker.companions)
        companion.copies = without(companion.copies, "idesc2");
    return picker;
}

} // namespace

// The sort choices refer to pickers by name, so each one named in `sorts` has to be registered
// here.
void addMaterialPickers(Catalog& catalog) {
    catalog.add(getmatgp());
    catalog.add(sortTwin(materials(), "getmattp", "type", {"type"}));
    catalog.add(getmatds());
    catalog.add(sortTwin(materials(), "getmatsb", "loc2", {"loc2"}));
    catalog.add(sortTwin(materials(), "getmatsp", "supname", {"supname"}));
}

} // namespace pickers
