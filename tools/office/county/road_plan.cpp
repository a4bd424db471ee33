/*
 * Lays out an invented road network as a list of sections, which the road master and the guardrail
 * runs then share. planRoads decides how many roads there are, and planRoad walks along each one,
 * starting every section where the last one ended. The sections of a road stand together and in
 * order, and the roads in the order of their numbers, which addRoads relies on for its snow
 * routes.
 */
#include "office/county/county.hpp"
#include "office/county/dice.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <utility>

namespace office {
namespace {

constexpr std::array names{
    "Apple Creek", "Barlow",    "Beech Grove", "Blackbird",  "Brickyard",   "Cedar Valley", "Chestnut",
    "Cider Mill",  "Coal Bank", "Crooked Run", "Deer Lick",  "Dutch Ridge", "Eagle Point",  "Fox Hollow",
    "Gristmill",   "Hawthorn",  "Heron Lake",  "Hickory",    "Iron Bridge", "Juniper",      "Kettle Run",
    "Laurel",      "Limestone", "Maple Grove", "Meadowlark", "North Fork",  "O'Dell",       "Old Furnace",
    "Orchard",     "Plum Run",  "Quarry",      "Red Barn",   "Salt Spring", "Sawmill",      "Schoolhouse",
    "Stony Point", "Sycamore",  "Tannery",     "Tollgate",   "Walnut Hill",
};
constexpr std::array kinds{" Road", " Road", " Road", " Pike", " Lane"};

constexpr int fewestRoads = names.size();
// Forty names give 1600 roads. From road 1600 on, the second name would fall on the first again,
// as in "Apple Creek-Apple Creek Road".
constexpr int mostRoads = names.size() * names.size();
constexpr int runsPerRoad = 12;

constexpr double milesPerDegreeNorth = 69.0;
// A degree of longitude shrinks with the cosine of the latitude: near 40.5 degrees north, 69 times
// 0.76 is about 52.5.
constexpr double milesPerDegreeEast = 52.5;

/// Once the single names are used up, a road is named for the two places that it joins.
std::string roadName(int road) {
    // Road 3 is in round 0 and becomes "Blackbird Pike". Road 41 has first 1 and round 1, and
    // becomes "Barlow-Beech Grove Road".
    const int first = road % names.size();
    const int round = road / names.size();
    if (round == 0)
        return std::string(names[first]) + kinds[first % kinds.size()];
    return std::string(names[first]) + "-" + names[(first + round) % names.size()] + " Road";
}

Point step(Point from, bool north, double miles) {
    if (north)
        return {from.latitude + miles / milesPerDegreeNorth, from.longitude};
    return {from.latitude, from.longitude + miles / milesPerDegreeEast};
}

void planRoad(int road, Dice& dice, std::vector<Section>& sections) {
    const bool north = dice.oneIn(2);
    // This starts as a section before the first: only its to and end are filled, and the loop
    // turns them into the from and begin of section 1. Every third road is a county road, so the
    // routes run CR-0001, TR-0002, TR-0003, CR-0004.
    Section section{
        .route = (road % 3 == 0 ? "CR-" : "TR-") + tables::padLeft(std::to_string(road + 1), 4, '0'),
        .road = roadName(road),
        .township = &dice.oneOf(townships),
        .direction = north ? "N" : "E",
        .to = "State Route " + std::to_string(dice.between(2, 9) * 41),
        .end = {40.45 + dice.between(0, 2500) / 1e4, -82.10 + dice.between(0, 3500) / 1e4},
    };
    for (const int count = dice.between(2, 5); section.number < count;) {
        ++section.number;
        const double miles = dice.between(40, 240) / 100.0;
        // Steps of 7 among 40 names give up to five different crossings, none of them the road's
        // own name. Section 1 of road 2 ends at name 9, "Crooked Run Lane".
        const int crossing = (road + section.number * 7) % fewestRoads;
        section.code = section.route + "-" + tables::padLeft(std::to_string(section.number * 10), 3, '0');
        // Each exchange hands the old end over as the new beginning and stores the new end, so
        // neighbouring sections meet exactly in name, log point and position.
        section.from = std::exchange(section.to, roadName(crossing));
        section.beginLog = std::exchange(section.endLog, section.endLog + miles);
        section.begin = std::exchange(section.end, step(section.end, north, miles));
        sections.push_back(section);
        // Comes after the section is stored, so a county road can change township only from the
        // next section on. A township road stays in one.
        if (section.isCountyRoad() && dice.oneIn(2))
            section.township = &dice.oneOf(townships);
    }
}

} // namespace

std::vector<Section> planRoads(int runs) {
    Dice dice(2);
    std::vector<Section> sections;
    // There are 40 roads up to 491 runs, 1000 for 12,000 runs, and 1600 from 19,200 on.
    for (int road = 0; road < std::clamp(runs / runsPerRoad, fewestRoads, mostRoads); ++road)
        planRoad(road, dice, sections);
    return sections;
}

} // namespace office
