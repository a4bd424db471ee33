/*
 * Builds the inventory table with a few items, and the small code tables that explain the items'
 * locations, categories, types and sources. The tables are tied by plain text: an item's loc,
 * catagory and type have to match a code written by addInventoryTables. The guardrail runs refer
 * to these items by tagnum in the same way.
 */
#include "office/inventory_tables.hpp"

#include "office/sample_table.hpp"
#include "utilities/tables.hpp"

using namespace tables;

namespace office {
namespace {

Field quantity(const std::string& name) {
    // The width counts the decimal point, so the largest quantity is 9999999.999.
    return numeric(name, 11, 3);
}

TableDeclaration rawTable() {
    // The tag called tagnum also takes in the location, because one item can lie in several
    // places, each with its own record. The supname tag adds the supplier's number, so that two
    // suppliers of the same name stay apart. The desc tag looks at the first 40 characters only,
    // so longer descriptions that differ after that sort as equal.
    return {
        "raw",
        {character("acode", 1),   character("tagnum", 18),  numeric("supnum", 7, 0),
         numeric("altsup", 7, 0), numeric("acost", 10, 3),  quantity("qtyhand"),
         quantity("rcvqty"),      date("rcvdate"),          quantity("sellqty"),
         date("selldate"),        quantity("adjqty"),       date("adjdate"),
         memo("comments"),        character("desc", 100),   character("catagory", 3),
         quantity("qtyord"),      numeric("rtcost", 9, 2),  quantity("reoqty"),
         quantity("rqtyord"),     date("orddate"),          character("stag", 18),
         character("jobnum", 12), character("type", 10),    quantity("lastqty"),
         character("loc", 10),    character("loc2", 10),    character("units", 5),
         character("invsrce", 1), character("phone", 12),   character("supname", 40),
         character("code", 18),   character("anotheri", 1), date("pidate"),
         quantity("piqty"),       date("calcdate"),         quantity("origqty"),
         character("vcode", 6)},
        {
            {"tagnum", "tagnum+loc"},
            {"rtag", "UPPER(tagnum)"},
            {"type", "type+tagnum"},
            {"desc", "UPPER(LEFT(desc,40))"},
            {"loc2", "loc2+tagnum"},
            {"supname", "UPPER(supname)+STR(supnum,7)"},
        },
    };
}

void addItems() {
    const auto steel = "TALLIS HIGHWAY STEEL";
    const auto timber = "DUNMERE LUMBER";
    // The names are listed because the rows fill only part of a long table, in another order than
    // it declares. A row may stop early: only DIESEL goes on to vcode and comments. POST-WOOD
    // stands twice, at YARD and at NORTH, and acode occurs as Y, N and blank.
    addSampleTable(
        rawTable(),
        {"acode", "tagnum", "desc", "type", "catagory", "loc", "loc2", "qtyhand", "units", "acost", "supnum",
         "supname", "vcode", "comments"},
        {
            {"Y", "GR-W-12GA", "W-beam rail, 12 gauge", "RAIL", "GR", "YARD", "R1", 1250, "FT", 8.4, 1001,
             steel},
            {"Y", "GR-W-10GA", "W-beam rail, 10 gauge", "RAIL", "GR", "YARD", "R2", 400, "FT", 10.75, 1001,
             steel},
            {"Y", "GR-THRIE", "Thrie beam rail", "RAIL", "GR", "YARD", "R3", 225, "FT", 14.9, 1001, steel},
            {"Y", "GR-BOX", "Box beam rail", "RAIL", "GR", "YARD", "R4", 144, "FT", 27.25, 1001, steel},
            {"", "GR-CABLE", "Cable, three strands", "RAIL", "GR", "YARD", "R5", 2000, "FT", 2.15, 1001,
             steel},
            {"Y", "POST-WOOD", "Treated post, 6 ft", "POST", "GR", "YARD", "P1", 85, "EA", 31, 1003, timber},
            {"Y", "POST-WOOD", "Treated post, 6 ft", "POST", "GR", "NORTH", "P1", 12, "EA", 31, 1003, timber},
            {"N", "GR-PLANK", "Timber plank rail", "RAIL", "GR", "NORTH", "R1", 0, "FT", 4.5, 1003, timber},
            {"Y", "DIESEL", "Diesel fuel", "FUEL", "FLT", "GARAGE", "TANK 1", 1830, "GAL", 3.415, 1004,
             "FARMERS FUEL", "FUEL", "Winter blend from November"},
        });
}

void addCodes(const std::string& table, const std::string& code, int width, const SampleRows& rows) {
    // The code's name serves as field, tag and key at once: "type" gives a field type, indexed by
    // a tag type.
    addSampleTable({table, {character(code, width), character("desc", 40)}, {{code, code}}}, rows);
}

} // namespace

void addInventoryTables() {
    addItems();
    addSampleTable(utilities::rinvlocTable(),
                   {{"YARD", "COUNTY YARD"}, {"GARAGE", "COUNTY GARAGE"}, {"NORTH", "NORTH OUTPOST"}});
    // The widths repeat those in rawTable: 3 for catagory, 10 for type, 1 for invsrce. A wider
    // code here would not fit into the items.
    addCodes("rawcat", "cat", 3, {{"GR", "Guardrail"}, {"SGN", "Signs"}, {"FLT", "Fleet"}});
    addCodes("rawtype", "type", 10,
             {{"RAIL", "Rail and cable"}, {"POST", "Posts"}, {"FUEL", "Fuel and oil"}});
    addCodes("rawsrce", "srce", 1, {{"P", "Purchased"}, {"S", "Salvaged"}, {"M", "Made in the shop"}});
}

} // namespace office
