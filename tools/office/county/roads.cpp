/*
 * Fills the road master, its history and its counter from the planned sections, and the code
 * tables that its class and type fields draw on. addRoads builds and writes the master first, then
 * reads it back record by record to invent a history that fits each road. One Dice with its own
 * seed serves both steps, so a draw added to roadRow also changes the history, but not the road
 * plan or the guardrail.
 */
#include "office/county/county.hpp"
#include "office/county/dice.hpp"
#include "office/sample_table.hpp"
#include "roads/tables.hpp"

using tables::Row;

namespace office {
namespace {

constexpr std::array inspectors{"JAB", "MLK", "RTS", "DWP"};
// These have to be codes that addRoadCodes writes, as do the surfaces below.
constexpr std::array countyClasses{"ARTERIAL", "MAJOR COLLECTOR", "MINOR COLLECTOR"};
constexpr std::array countySurfaces{"ASPHALT", "ASPHALT", "CHIP SEAL", "CONCRETE"};
// Must have as many entries as countySurfaces: roadRow chooses between the two arrays in one
// expression, which compiles only if they have the same type, length included.
constexpr std::array townshipSurfaces{"ASPHALT", "CHIP SEAL", "CHIP SEAL", "GRAVEL"};
constexpr std::array subdivisions{"Foxfield Estates", "Lakeview Allotment", "Orchard Heights", "Stonegate"};
constexpr std::array roadNotes{
    "Floods at the low bridge after heavy rain.",
    "School bus route. Plow and salt first.",
    "Posted for reduced loads from February to April.",
    "Farm equipment crosses near the middle of the section.",
};
constexpr std::array events{
    "Traffic count", "Annual inspection",     "Chip sealed",      "Berms graded and ditches cleaned",
    "Cracks sealed", "Center line repainted", "Culvert replaced",
};

/// A county road heads its own snow route, which also takes in the township roads that follow it.
Row roadRow(const Section& section, int recnum, const std::string& snowRoute, Dice& dice) {
    const bool county = section.isCountyRoad();
    const double miles = section.endLog - section.beginLog;
    // Drawn as half the width, so that the whole is even: 20 to 24 for a county road, 16 to 20 for
    // a township road.
    const int surfaceWidth = 2 * (county ? dice.between(10, 12) : dice.between(8, 10));
    const std::string surface = dice.oneOf(county ? countySurfaces : townshipSurfaces);
    // Kept because both the subdivision and the class depend on it. For a county road the test
    // stops early and uses up no draw.
    const bool residential = !county && dice.oneIn(6);
    // The next inspection falls due on the same day three years later. dayIn gives April to
    // October and no 31st, so that day exists in every year.
    const tables::Date inspected = dice.dayIn(2022, 2024);
    // Some values are worked out: the twelve townships form three districts of four, so Fairhaven,
    // at index 5, is in 5 / 4 + 1 = 2. A section that begins at mile 1.25 gets stroadno 12 * 100 +
    // 100 = 1300. A road 1.2 miles long and 20 wide has a replacement value of 1.2 * 20 * 9500 =
    // 228,000.
    return {
        {"recnum", recnum},
        {"route", section.route},
        {"roadname", section.road},
        {"loccode", section.code},
        {"sec", section.number},
        {"twp", section.township->unit},
        {"roaddir", section.direction},
        {"fromloc", section.from},
        {"toloc", section.to},
        {"beglog", section.beginLog},
        {"endlog", section.endLog},
        {"length", miles},
        {"latitude1", section.begin.latitude},
        {"longitude1", section.begin.longitude},
        {"latitude2", section.end.latitude},
        {"longitude2", section.end.longitude},
        {"snroute", snowRoute},
        {"subdiv", residential ? dice.oneOf(subdivisions) : ""},
        {"class", county ? dice.oneOf(countyClasses) : (residential ? "RESIDENTIAL" : "LOCAL")},
        {"type", surface},
        {"surfmat", surface.substr(0, 1)},
        {"width", county ? 60 : 40},
        {"width2", surfaceWidth},
        {"width3", surfaceWidth + 6},
        {"distrct", std::to_string((section.township - townships.data()) / 4 + 1)},
        {"cond", dice.oneOf(std::array{"E", "G", "G", "G", "F", "F", "P"})},
        {"factor", dice.between(10, 30) / 10.0},
        {"pavecond", dice.between(1, 5)},
        {"stroadno", std::to_string(static_cast<int>(section.beginLog * 10) * 100 + 100)},
        {"replacev", miles * surfaceWidth * 9'500},
        {"repairv", miles * dice.between(2, 30) * 1'000},
        {"adt", county ? dice.between(60, 480) * 10 : dice.between(4, 60) * 10},
        {"truckpct", dice.between(1, county ? 18 : 6)},
        {"inspector", dice.oneOf(inspectors)},
        {"indate", inspected},
        {"inspdue", tables::Date(inspected.year() + 3, inspected.month(), inspected.day())},
        {"resurf", dice.dayIn(2006, 2021)},
        {"stateinv", std::to_string(7'400'000 + recnum)},
        {"fedaid", county && dice.oneIn(3) ? "FAS-" + std::to_string(1'000 + recnum) : ""},
        {"notes", dice.oneIn(5) ? dice.oneOf(roadNotes) : ""},
    };
}

void addHistory(const tables::Cursor& road, Dice& dice, std::vector<Row>& history) {
    // The first year can fall after 2021, and then the road gets no history. Otherwise a record
    // follows every two to four years: 2013, 2016 and 2020, for example.
    for (int year = dice.between(2012, 2024); year <= 2021; year += dice.between(2, 4))
        history.push_back({
            {"recnum", road.get("recnum")},
            {"date", dice.dayIn(year, year)},
            {"adt", road.number("adt") * (1 - (2024 - year) / 80.0)},
            {"accident", dice.oneIn(8) ? dice.oneOf(std::array{"Deer", "Ran off", "Ice"}) : ""},
            {"inspector", dice.oneOf(inspectors)},
            {"comments", dice.oneOf(events)},
        });
}

} // namespace

void addRoadCodes() {
    addSampleTable(roads::rdclassTable(),
                   {
                       {"ARTERIAL", "Carries traffic between towns and to the state routes"},
                       {"MAJOR COLLECTOR", "Gathers the traffic of several townships"},
                       {"MINOR COLLECTOR", "Gathers the traffic of local roads"},
                       {"LOCAL", "Gives access to farms and homes"},
                       {"RESIDENTIAL", "Street within a subdivision"},
                   });
    addSampleTable(roads::rdtypeTable(), {
                                             {"ASPHALT", "Hot-mix asphalt on an aggregate base"},
                                             {"BRICK", "Brick pavers"},
                                             {"CHIP SEAL", "Stone chips in bituminous binder"},
                                             {"CONCRETE", "Jointed concrete pavement"},
                                             {"GRAVEL", "Graded crushed stone"},
                                         });
}

void addRoads(const DataFolder& data, const std::vector<Section>& sections) {
    Dice dice(3);
    std::vector<Row> rows;
    std::string snowRoute;
    // Depends on the order of the plan: a township road takes the route of the last county road
    // before it, so TR-0002 and TR-0003 both get CR-0001. The plan opens with a county road, so
    // the snow route isn't blank.
    for (const Section& section : sections) {
        if (section.isCountyRoad())
            snowRoute = section.route;
        rows.push_back(roadRow(section, static_cast<int>(rows.size()) + 1, snowRoute, dice));
    }
    // This counter holds the next free number, unlike the guardrail counter, which holds the last
    // one used. After 140 sections it is 141.
    tables::Cursor(data.file("rdrec")).set("recnum", static_cast<int>(rows.size()) + 1);
    tables::Cursor rdmast(data.file("rdmast"));
    appendRows(rdmast, rows);

    std::vector<Row> history;
    // The history needs the stored recnum and adt, so the master must be filled by now. goTop
    // starts the reading at the first record, wherever the appending left the cursor.
    for (rdmast.goTop(); !rdmast.eof(); rdmast.skip())
        addHistory(rdmast, dice, history);
    tables::Cursor rdhist(data.file("rdhist"));
    appendRows(rdhist, history);
}

} // namespace office
