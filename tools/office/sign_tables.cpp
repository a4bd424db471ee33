/*
 * Creates the sign tables and gives them a few rows that match one another. Each table goes
 * through `addSampleTable`, which leaves existing records as they are. Values are placed by
 * position, so the order of the declared fields decides where each one lands. The tables are tied
 * together by equal text: signs carry legend codes from `sleg`, maintenance rows carry sign ids,
 * and legends use colors, materials and types from the code lists.
 */
#include "office/sign_tables.hpp"

#include "office/sample_table.hpp"
#include "platform/tables/text.hpp"

using namespace tables;

namespace office {
namespace {

// The 20 is the width of `sign_id`, `maint_id` and `nextnum`. All three get their values here, so
// the `sign_id` in a `maint2` row equals that of its sign character for character.
std::string id(int number) {
    return str(number, 20);
}

// STR gives the log point a fixed width in `slog2`, so signs on one route sort by distance even
// though the key is text: sign 2 at 0.6 becomes 0.6000 padded to eight characters and precedes
// sign 1 at 2.75. A field inserted before `comments` would shift the values that the sample rows
// give by position.
TableDeclaration signTable() {
    return {
        "sign",
        {character("sign_id", 20),
         character("sign_no", 20),
         character("legend", 12),
         character("desc", 60),
         character("route_no", 7),
         character("road_name", 32),
         character("unit", 3),
         numeric("log_point", 8, 4),
         character("side", 1),
         character("dirface", 2),
         character("loccode", 15),
         character("fromloc", 30),
         numeric("latitude", 12, 7),
         numeric("longitude", 12, 7),
         character("activity", 1),
         character("comments", 49),
         date("date"),
         date("mantdate"),
         character("cond", 10),
         character("type", 30),
         character("inter_rout", 7),
         character("inter_road", 32),
         character("subdiv", 40),
         character("lot", 15),
         character("tourrt", 7),
         character("beginpt", 30),
         character("break", 1),
         character("size", 10),
         character("manuf", 40),
         character("support", 40),
         date("dateer"),
         character("roaddir", 2),
         numeric("log_feet", 7, 0),
         character("owner", 40),
         numeric("numpost", 3, 0),
         numeric("numsign", 3, 0),
         character("height", 5),
         character("offset", 5),
         character("sign_class", 40),
         character("back_color", 15),
         character("leg_color", 15),
         character("mattype", 40),
         character("adddesc", 30),
         numeric("cost", 9, 2),
         character("mutcd2", 12),
         character("desc2", 60),
         character("mutcd3", 12),
         character("desc3", 60)},
        {
            {"sign_id", "sign_id"},
            {"sign_no", "sign_no"},
            {"legend", "legend"},
            {"roadname", "road_name"},
            {"route", "route_no"},
            {"slog2", "route_no+STR(log_point,8,4)"},
        },
    };
}

void addSigns() {
    // The first two rows stop at `longitude`; the other two go on to `activity` and `comments`.
    addSampleTable(signTable(),
                   {
                       {id(1), "00038", "R1-1", "STOP", "TR-0003", "Beech Grove Road", "GRE", 2.75, "R", "W",
                        "TR-0003-030", "Heron Lake Road", 40.5628, -81.806419},
                       {id(2), "00039", "W1-2", "CURVE", "TR-0003", "Beech Grove Road", "GRE", 0.6, "L", "E",
                        "TR-0003-010", "State Route 246", 40.5628, -81.8473714},
                       {id(3), "00040", "W5-2", "NARROW BRIDGE", "CR-0001", "Apple Creek Road", "DUN", 0.85,
                        "R", "S", "CR-0001-010", "State Route 287", 40.4932188, -81.8958, "N", "Faded"},
                       {id(4), "00041", "R1-2", "YIELD", "CR-0004", "Blackbird Pike", "WIL", 0.02, "L", "N",
                        "CR-0004-010", "State Route 205", 40.4920899, -81.9048, "Y", "Taken down"},
                   });
    // Four signs are seeded, so the next id is 5 and the last number is 00041, that of sign 4.
    // Another sample sign must move both values.
    addSampleTable({"signnum", {character("nextnum", 20), character("lastsign", 20)}}, {{id(5), "00041"}});
    // DTOS writes year, month and day in that order, so `mntdate` sorts by time: 20210628 comes
    // first although its row is last. Sign 1 has two records, sign 3 has one, and signs 2 and 4
    // have none.
    addSampleTable({"maint2",
                    {character("maint_id", 20), character("sign_id", 20), date("date"),
                     character("rep_cause1", 30), character("rep_work1", 30), character("rep_work2", 30)},
                    {{"mntdate", "DTOS(date)"}}},
                   {
                       {id(1), id(1), Date(2024, 2, 12), "Struck by plow", "Replaced", "Replaced"},
                       {id(2), id(3), Date(2023, 9, 5), "Leaning", "Washed", "Straightened"},
                       {id(3), id(1), Date(2021, 6, 28), "Vandalism", "Cleaned", "None"},
                   });
}

// The four codes and descriptions are those on the sample signs, so each sign finds its legend
// here.
void addLegends() {
    addSampleTable({"sleg",
                    {character("legend", 12), character("ldesc", 60), numeric("lprice", 9, 2),
                     character("back_color", 15), character("leg_color", 15), character("size", 10),
                     character("mattype", 40), character("type", 30)},
                    {{"slgnd", "legend"}, {"ldesc", "ldesc"}}},
                   {
                       {"R1-1", "STOP", 46.5, "RED", "WHITE", "30X30", "ALUMINUM", "REGULATORY"},
                       {"R1-2", "YIELD", 38, "WHITE", "RED", "36X36", "ALUMINUM", "REGULATORY"},
                       {"W1-2", "CURVE", 44, "YELLOW", "BLACK", "30X30", "ALUMINUM", "WARNING"},
                       {"W5-2", "NARROW BRIDGE", 58.25, "YELLOW", "BLACK", "36X36", "STEEL", "WARNING"},
                   });
}

// `code` serves as field name, index name and key expression at once, which suits a table of one
// field. `tabstype` names its index differently and `tabmanuf` has a second field, so those two
// are declared in full.
void addCodeList(const std::string& table, const std::string& code, int width, const SampleRows& rows) {
    addSampleTable({table, {character(code, width)}, {{code, code}}}, rows);
}

} // namespace

void addSignTables() {
    addSigns();
    addLegends();
    addSampleTable({"tabstype", {character("sign_type", 30)}, {{"type", "sign_type"}}},
                   {{"REGULATORY"}, {"WARNING"}, {"GUIDE"}});
    addSampleTable({"tabmanuf", {character("manuf", 40), numeric("lifeyears", 3, 0)}, {{"manuf", "manuf"}}},
                   {{"ENGINEER GRADE", 7}, {"HIGH INTENSITY", 10}, {"PRISMATIC", 12}});
    // The widths equal those of the sign fields that hold these codes: 15 for the colors and 40
    // for the others.
    addCodeList("tabmattp", "mattype", 40, {{"ALUMINUM"}, {"STEEL"}, {"PLYWOOD"}});
    addCodeList("tabcolor", "color", 15, {{"RED"}, {"WHITE"}, {"YELLOW"}, {"BLACK"}, {"GREEN"}});
    addCodeList("tabmntre", "owner", 40, {{"COUNTY"}, {"TOWNSHIP"}, {"STATE"}});
    addCodeList("tabsuptp", "support", 40, {{"U-CHANNEL POST"}, {"SQUARE TUBE"}, {"WOOD POST"}});
    addCodeList("tabclass", "sign_class", 40, {{"PERMANENT"}, {"SEASONAL"}, {"TEMPORARY"}});
}

} // namespace office
