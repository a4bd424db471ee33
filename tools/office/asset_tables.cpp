/*
 * Declares and fills the small tables for structures and for cost codes, and calls on the
 * inventory and sign modules for theirs. The rows here come without a list of field names, so
 * their values stand in the order of the declared fields. A field added in the middle of a
 * declaration means a new value in each of its rows.
 */
#include "office/asset_tables.hpp"

#include "office/inventory_tables.hpp"
#include "office/sample_table.hpp"
#include "office/sign_tables.hpp"

using namespace tables;

namespace office {
namespace {

void addStructures() {
    // The route tag joins the seven characters of the route with the log point at a fixed width,
    // "TR-0003" with "  1.2500", so that structures sort along their road: 1.25 before 3.06. The
    // inactive field appears blank, N and Y, which gives each spelling at least one row.
    addSampleTable(
        {"culvert",
         {character("culv_no", 20), character("typestr", 10), character("inactive", 1),
          character("route_no", 7), character("road_name", 32), numeric("log_point", 8, 4),
          character("loccode", 15), character("fromloc", 30), character("toloc", 30), character("unit", 3),
          numeric("length", 7, 1), numeric("diameter_n", 4, 0)},
         {{"culv_no", "culv_no"}, {"roadname", "road_name"}, {"route", "route_no+STR(log_point,8,4)"}}},
        {
            {"038", "CULVERT", "", "TR-0003", "Beech Grove Road", 1.25, "TR-0003-010", "State Route 246",
             "Crooked Run Lane", "GRE", 42.5, 36},
            {"039", "CULVERT", "N", "CR-0004", "Blackbird Pike", 0.4, "CR-0004-010", "State Route 205",
             "Deer Lick Road", "WIL", 30, 18},
            {"040", "CULVERT", "Y", "TR-0002", "Barlow Road", 1.2, "TR-0002-020", "Coal Bank Pike",
             "Hawthorn Road", "WIL", 24, 12},
            {"B-01", "BRIDGE", "", "TR-0003", "Beech Grove Road", 3.06, "TR-0003-040", "Maple Grove Pike",
             "Quarry Road", "GRE", 80, 28},
            {"B-02", "BRIDGE", "Y", "CR-0001", "Apple Creek Road", 0.92, "CR-0001-010", "State Route 287",
             "Cider Mill Road", "DUN", 46, 16},
        });
    // The counter holds the highest plain number among the culverts above, 040. It has to rise
    // when a row with a higher number is added there.
    addSampleTable({"culvnum", {character("lastculv", 20)}}, {{"040"}});
}

void addCostTable() {
    // Here unit is a number that goes with unittype, such as 3.415 with GAL, while the culvert
    // table uses the same field name for a township's code. Most rows stop before cpm, the last
    // field; only DUMP1 and POUNDER give it.
    addSampleTable(
        {"mtable",
         {character("cd", 18), character("cdtype", 1), character("inactive", 1), character("matdesc", 40),
          numeric("unit", 10, 3), character("unittype", 5), character("vendor", 40), numeric("cpm", 7, 3)},
         {{"cd", "cd"}, {"matdesc", "matdesc"}, {"vendor", "vendor"}}},
        {
            {"COLDMIX", "M", "", "Patching mix, cold", 118, "TON", "VALLEY ASPHALT"},
            {"DIESEL", "M", "N", "Diesel fuel", 3.415, "GAL", "FARMERS FUEL"},
            {"STONE57", "M", "", "Crushed limestone no. 57", 24.5, "TON", "CORVANE STONE"},
            {"CINDERS", "M", "Y", "Cinders for ice control", 6, "TON", "CORVANE STONE"},
            {"DUMP1", "E", "", "Dump truck, single axle", 48, "HR", "COUNTY TRUCK SALES", 1.35},
            {"POUNDER", "E", "N", "Guardrail post driver", 72, "HR", "TALLIS HIGHWAY STEEL", 1.9},
            {"ROLLER", "E", "Y", "Steel wheel roller", 39, "HR", "COUNTY TRUCK SALES"},
        });
}

} // namespace

void addAssetTables() {
    addInventoryTables();
    addStructures();
    addCostTable();
    addSignTables();
}

} // namespace office
