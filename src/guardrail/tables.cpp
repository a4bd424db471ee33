/*
 * Describes three tables as static data: the fields with their types, widths and form captions
 * and, for `guard`, the index tags. Each function builds its declaration on the first call and
 * returns a reference to that same constant object from then on. Callers may therefore keep the
 * reference, and a change to a field or tag here reaches all of them.
 */
#include "guardrail/tables.hpp"

using namespace tables;

namespace guardrail {

// Numbers are declared as width and decimals, and the tag expressions repeat those figures.
// `log_point` is 8 wide with 4 decimals and the tags use STR(log_point,8,4), so 12.5 becomes "
// 12.5000": the leading blank makes text order follow numeric order within a route. If the width
// of `log_point` changes, the tags must change with it. The `gfeet` tag sorts by length of run:
// from 100 to 350.5 feet gives "    250.50".
const TableDeclaration& guardTable() {
    // The masks leave room for what the width can hold: width 10 with 2 decimals has seven digits
    // before the point, as in "9,999,999.99", and width 8 has five, as in "99,999.99". Fields
    // declared with no caption, such as `picfile` and `gpsnotes`, have no label to offer a form.
    static const TableDeclaration table{
        .name = "guard",
        .fields =
            {
                character("route_no", 7, "Route:"),
                character("road_name", 32, "Road Name:"),
                character("unit", 3, "Township:"),
                character("loccode", 15, "Road Section:"),
                character("fromloc", 30, "From Location:"),
                character("toloc", 30, "To Location:"),
                numeric("log_point", 8, 4, "Beg. Log Point:"),
                numeric("endlog", 8, 4, "Ending Log Point:"),
                character("side", 1, "Side Of Road:"),
                character("height", 5, "Height:"),
                character("offset", 5, "Offset:"),
                character("code", 5, "Custom Code:"),
                character("material", 18, "Material Makeup:"),
                character("railtype", 5, "Rail Type:"),
                numeric("postspc", 5, 2, "Post Spacing:"),
                character("typepost", 5, "Post Material:"),
                character("endtreat", 10, "End Treatment:"),
                numeric("begfeet", 10, 2, "Beg. Log-Feet:", "9,999,999.99"),
                numeric("endfeet", 10, 2, "End Log-Feet:", "9,999,999.99"),
                numeric("btrans", 8, 2, "Beg. Trans. Rail:", "99,999.99"),
                numeric("etrans", 8, 2, "End Trans. Rail:", "99,999.99"),
                numeric("replacev", 10, 2, "Replacement Value:", "9,999,999.99"),
                character("cond", 10, "Condition:"),
                character("blockout", 1, "Blockout?:"),
                date("date", "Survey Date:"),
                date("daterep", "Date Last Replaced/Repaired:"),
                character("guard_no", 20, "Guardrail Number:"),
                character("comments", 40, "Comments:"),
                memo("notes", "Notes:"),
                memo("picfile"),
                memo("picfile2"),
                memo("picfile3"),
                memo("picfile4"),
                character("pic1cap", 40),
                character("pic2cap", 40),
                character("pic3cap", 40),
                character("pic4cap", 40),
                numeric("latitude", 20, 8, "Latitude:"),
                numeric("longitude", 20, 8, "Longitude:"),
                numeric("endlat", 20, 8, "Latitude:"),
                numeric("endlong", 20, 8, "Longitude:"),
                date("gpsdate", "GPS Date:"),
                memo("gpsnotes"),
                memo("gpspic"),
                memo("address", "Physical Address:"),
                character("gisiden", 15, "GIS Identifier:"),
                character("station_pt", 4, "Station Point:"),
                character("station_d", 3, "Station Distance:"),
            },
        .tags =
            {
                {"route", "route_no+STR(log_point,8,4)"},
                {"material", "material+route_no+STR(log_point,8,4)"},
                {"railtype", "railtype+route_no+STR(log_point,8,4)"},
                {"gfeet", "STR(endfeet-begfeet,10,2)+route_no+STR(log_point,8,4)"},
                {"roadname", "road_name+STR(log_point,8,4)"},
                {"guard_no", "guard_no"},
            },
    };
    return table;
}

// `lastgard` is as wide as `guard_no` in `guard`, 20 characters, so a number fits in either field
// without being cut. Keep the two widths equal.
const TableDeclaration& gardnumTable() {
    static const TableDeclaration table{
        .name = "gardnum",
        .fields =
            {
                character("lastgard", 20),
            },
    };
    return table;
}

// The ranges are held as pairs, lower-numbered name first. The widths follow the `guard` fields:
// 32 for `road_name`, 3 for `unit` and 7 for `route_no`. A path longer than the 254 characters of
// `filesel` does not fit.
const TableDeclaration& tbvdparmTable() {
    static const TableDeclaration table{
        .name = "tbvdparm",
        .fields =
            {
                character("filesel", 254),
                date("date1"),
                date("date2"),
                character("rdname1", 32),
                character("rdname2", 32),
                character("twp1", 3),
                character("twp2", 3),
                character("route1", 7),
                character("route2", 7),
            },
    };
    return table;
}

} // namespace guardrail
