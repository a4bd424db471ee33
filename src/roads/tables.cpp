/*
 * Declares the road tables as data: the table name, the fields with width, decimals, label and
 * mask, and the index tags with their key expressions. A function builds its declaration in a
 * static local on the first call and hands out that same object from then on, so callers may keep
 * the reference for the rest of the run. The tables meet through columns of equal width, such as
 * recnum, which has seven digits in three of them. Tag expressions refer to fields by name, so
 * renaming a field means changing its tags as well.
 */
#include "roads/tables.hpp"

using namespace tables;

namespace roads {

// Widths follow the dBASE rule that the decimal point takes a place: length, at 10 with 2
// decimals, ends at 9999999.99, which is just what its mask can show, and beglog, at 8 with 4,
// ends at 999.9999. Tag keys join character fields at their full width, so route+loccode is 7 + 15
// = 22 characters and sorts by route first, then by section. A number has to become text before it
// can be joined, hence STR(sec,3) in roaddir, whose 3 is the declared width of sec.
const TableDeclaration& rdmastTable() {
    static const TableDeclaration table{
        .name = "rdmast",
        .fields =
            {
                numeric("recnum", 7, 0),
                character("route", 7, "Route:"),
                character("roadname", 32, "Road Name:"),
                character("loccode", 15, "Road Section:"),
                numeric("length", 10, 2, "Length:", "9,999,999.99"),
                character("subdiv", 30, "Subdivision:"),
                character("fromloc", 30, "From:"),
                character("toloc", 30, "To:"),
                numeric("width", 10, 2, "Width-ROW:", "9,999,999.99"),
                numeric("width2", 10, 2, "Width-Surface:", "9,999,999.99"),
                numeric("width3", 10, 2, "Width-Road Bed:", "9,999,999.99"),
                character("twp", 3, "Township:"),
                numeric("beglog", 8, 4, "Beginning Log Point:"),
                numeric("endlog", 8, 4, "Ending Log Point:"),
                numeric("sec", 3, 0, "Section:"),
                character("distrct", 1, "District:"),
                date("indate", "Inspection Date:"),
                character("type", 15, "Surface Type:"),
                character("class", 20, "Class:"),
                character("cond", 1, "Condition:"),
                character("surfmat", 1, "Surface Materials:"),
                numeric("factor", 4, 1, "Road Factor"),
                character("stroadno", 5, "Start House #:"),
                numeric("replacev", 12, 2, "Replace $:"),
                numeric("repairv", 12, 2, "Repair $:"),
                date("inspdue", "Next Inspection Due:"),
                numeric("adt", 6, 0, "Avg. Daily Traffic"),
                numeric("truckpct", 3, 0, "Pct Truck Traffic"),
                numeric("pavecond", 5, 1, "Priority"),
                character("inspector", 5, "Inspector:"),
                memo("notes", "Notes:"),
                character("roaddir", 2, "Road Dir:"),
                date("resurf", "Improvement Date:"),
                character("stateinv", 10, "State Inv#:"),
                character("fedaid", 10, "Federal Aid #:"),
                character("snroute", 7, "Snow Route:"),
                numeric("latitude1", 20, 8, "Latitude:"),
                numeric("longitude1", 20, 8, "Longitude:"),
                numeric("latitude2", 20, 8, "Latitude:"),
                numeric("longitude2", 20, 8, "Longitude:"),
                memo("address", "Physical Address (FROM):"),
                memo("address2", "Physical Address (TO):"),
            },
        .tags =
            {
                {"route", "route+loccode"},
                {"roadname", "roadname+loccode"},
                {"loccode", "loccode"},
                {"rr", "roadname+route+twp"},
                {"subdiv", "subdiv+route+loccode"},
                {"snroute", "snroute+route"},
                {"loccode2", "loccode+roadname+route"},
                {"fromloc", "fromloc+roadname+route"},
                {"toloc", "toloc+roadname+route"},
                {"roaddir", "roaddir+STR(sec,3)+loccode"},
                {"recnum", "recnum"},
                {"loccode3", "loccode+roadname+route+fromloc+toloc"},
            },
    };
    return table;
}

// The recdate key keeps the rows of a road together and in date order. STR right-aligns recnum in
// 7 places and DTOS writes the date year first, so road 42 on 5 March 2024 gives five blanks and
// then 4220240305. The 7 has to follow the declared width of recnum: a narrower STR gives
// asterisks for large numbers, and those roads could no longer be told apart.
const TableDeclaration& rdhistTable() {
    static const TableDeclaration table{
        .name = "rdhist",
        .fields =
            {
                numeric("recnum", 7, 0),
                date("date", "Date"),
                numeric("adt", 6, 0, "Traffic Count"),
                character("accident", 10, "Accident"),
                character("inspector", 5, "Inspector"),
                character("project", 16, "Work Order"),
                memo("comments", "Comments"),
            },
        .tags = {{"recnum", "recnum"}, {"recdate", "STR(recnum,7)+DTOS(date)"}, {"date", "DTOS(date)"}},
    };
    return table;
}

// The column has the seven digits of recnum in rdmast and rdhist, so a number kept here fits
// there, up to 9999999. No tags are declared, so there is no key to order or seek by.
const TableDeclaration& rdrecTable() {
    static const TableDeclaration table{
        .name = "rdrec",
        .fields =
            {
                numeric("recnum", 7, 0),
            },
    };
    return table;
}

// The key column unit is 3 wide, like its mask and like twp in rdmast, so these widths have to
// change together. The balance mask covers all of its 12 places, up to 999999999.99, and the phone
// and fax masks come to 12 characters with the dashes counted.
const TableDeclaration& townTable() {
    static const TableDeclaration table{
        .name = "town",
        .fields =
            {
                character("unit", 3, "Township I.D.:", "!!!"),
                character("tname", 40, "Township Name:"),
                character("fname", 15, "First Name:"),
                character("lname", 15, "Last Name:"),
                character("ad1", 30, "Address 1:"),
                character("ad2", 30, "Address 2:"),
                character("city", 15, "City:"),
                character("state", 2, "State:"),
                character("zip", 10, "Zip:"),
                character("phone", 12, "Phone Number:", "999-999-9999"),
                character("fax", 12, "Fax Number:", "999-999-9999"),
                character("comments", 30, "Comments:"),
                numeric("balance", 12, 2, "Balance:", "999,999,999.99"),
                character("meetp", 20, "Meeting Place:"),
                character("meett", 5, "Meeting Time:"),
                character("meetd", 20, "Meeting Day:"),
                memo("notes", "Notes:"),
                character("fedid", 12, "Federal I.D.:"),
                character("mcode", 1, "Select Code:"),
            },
        .tags = {{"tunit", "unit"}, {"tname", "tname"}},
    };
    return table;
}

// The key column is 20 wide, as class is in rdmast, so a code fits into a road record uncut.
const TableDeclaration& rdclassTable() {
    static const TableDeclaration table{
        .name = "rdclass",
        .fields =
            {
                character("class", 20, "Class Code:"),
                character("desc", 60, "Description:"),
                memo("notes", "Notes:"),
            },
        .tags = {{"class", "class"}},
    };
    return table;
}

// The tag is called rdtype while its column is type, so an order on this table is chosen by a name
// that differs from the column's. The column is 15 wide, as type is in rdmast.
const TableDeclaration& rdtypeTable() {
    static const TableDeclaration table{
        .name = "rdtype",
        .fields =
            {
                character("type", 15, "Surface Type:"),
                character("desc", 60, "Description:"),
                memo("notes", "Notes:"),
            },
        .tags = {{"rdtype", "type"}},
    };
    return table;
}

// Both columns are text, so a reader that needs numbers has to convert them. Six characters just
// hold a rate such as 115200.
const TableDeclaration& gpsdefltTable() {
    static const TableDeclaration table{
        .name = "gpsdeflt",
        .fields =
            {
                character("portno", 2),
                character("baudrate", 6),
            },
    };
    return table;
}

} // namespace roads
