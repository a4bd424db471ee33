/*
 * Registers the two programs that open lists for the item form. One maps the field being filled to
 * its picker; the other is started by the form itself and decides whether a list should appear at
 * all.
 */
#include "pickers/assets/inventory/item_popups.hpp"

#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"

using namespace shell;

namespace pickers {
namespace {

// An entry with a nested pair names a table and the message for when that table is not found.
Dispatcher raw3pop() {
    return {
        "raw3pop",
        {
            {"rawpop.supnum", "getvend"},
            {"rawpop.supname", "getname"},
            {"rawpop.loc", "getinvl"},
            {"rawpop.code", {"getbuexp", {"buexp", "Expenditure Master File not found"}}},
            {"rawpop.altsup", "getvend"},
            {"rawpop.catagory", {"getrawc", {"rawcat", "Inventory Category File not found"}}},
            {"rawpop.type", {"getrawt", {"rawtype", "Inventory Type File not found"}}},
            {"rawpop.invsrce", {"getraws", {"rawsrce", "Inventory Source File not found"}}},
        },
    };
}

// Ends without a message when `nopopk` is set or the table is missing, since the user did not ask
// for the list. The folder is joined to the file name as it stands, so it must end in a separator.
void vcodepop(const Call& call) {
    const std::string folder = markerFolder(call.workspace);
    if (!markerExists(folder, "nopopk") && tables::fileExists(folder + "vemtab.dbf"))
        call.run("getvcode");
}

} // namespace

void addItemPopups(Catalog& catalog) {
    catalog.add(raw3pop());
    catalog.add("vcodepop", vcodepop);
}

} // namespace pickers
