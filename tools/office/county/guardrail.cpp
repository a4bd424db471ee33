/*
 * Invents guardrail runs on the planned road sections and sets the counter to the last number
 * given out. For each run addGuardrail draws a section, and runRow draws the rest and lays the run
 * within that section's log points. All chance comes from one Dice with a fixed seed, so equal
 * sections and an equal number of runs give equal records. A draw added, removed or moved changes
 * the values drawn after it.
 */
#include "office/county/county.hpp"
#include "office/county/dice.hpp"
#include "platform/tables/text.hpp"

#include <cmath>

using tables::Row;

namespace office {
namespace {

struct Build {
    const char* material; ///< an item of the inventory
    const char* railType;
    const char* height;
    double postSpacing;
    double dollarsPerFoot;
};

constexpr Build wBeam{"GR-W-12GA", "W", "27", 6.25, 22};
// Repeated entries are weights: oneOf picks each place alike, so the plain W-beam comes up two
// times in seven. The materials are also tagnum values in addItems, and a code renamed there has
// to change here too.
constexpr std::array builds{
    wBeam,
    wBeam,
    Build{"GR-W-12GA", "MGS", "31", 6.25, 25},
    Build{"GR-W-10GA", "MGS", "31", 6.25, 29},
    Build{"GR-THRIE", "THRIE", "34", 6.25, 44},
    Build{"GR-BOX", "BOX", "27", 6, 52},
    Build{"GR-CABLE", "CABLE", "30", 16, 14},
};
// Four of the ten places are Good, so about four runs in ten get that condition.
constexpr std::array conditions{"Excellent", "Good", "Good", "Good",    "Good",
                                "Fair",      "Fair", "Poor", "Replace", "Unknown"};
constexpr std::array endTreatments{"FLARED", "FLARED", "TANGENT", "BURIED", "TURNDOWN", "ANCHOR"};
// The three empty entries leave about three runs in eight without a comment.
constexpr std::array comments{"Bridge approach",
                              "Outside of curve",
                              "Steep embankment",
                              "Along the creek",
                              "Culvert headwall",
                              "",
                              "",
                              ""};
constexpr std::array notes{
    "Two posts lean outward near the far end.",
    "Struck by a vehicle last winter.\r\nThree panels and the end section were replaced.",
    "The berm has washed out behind the posts.",
    "Rust along the splices. Look again next spring.",
};

constexpr double feetPerMile = 5280;
constexpr double panelFeet = 12.5;

std::string guardrailNumber(int run) {
    return tables::padLeft(std::to_string(run), 6, '0');
}

// The feet count from the start of the route, not of the section. On a section from mile 1 to mile
// 2, 7920 feet is mile 1.5, a share of 0.5, which is halfway between its two ends. The section
// must have a length, or this divides by zero; planRoad makes none shorter than 0.4 miles.
Point pointAt(const Section& section, double feet) {
    const double share = (feet / feetPerMile - section.beginLog) / (section.endLog - section.beginLog);
    return {std::lerp(section.begin.latitude, section.end.latitude, share),
            std::lerp(section.begin.longitude, section.end.longitude, share)};
}

Row runRow(const Section& section, int run, Dice& dice) {
    const Build& build = dice.oneOf(builds);
    // Whole panels, 4 to 48 of them, give 50 to 600 feet. That fits even the shortest section, 0.4
    // miles or 2112 feet.
    const double feet = panelFeet * dice.between(4, 48);
    // The upper bound leaves room for the whole run before the section ends. On a section from 0
    // to 0.4 miles, a run of 600 feet begins between foot 1 and foot 1512.
    const int begin = dice.between(static_cast<int>(section.beginLog * feetPerMile) + 1,
                                   static_cast<int>(section.endLog * feetPerMile - feet));
    // Drawn once and kept, because the survey date and the GPS date below must agree.
    const tables::Date surveyed = dice.dayIn(2019, 2024);
    // The values in braces are evaluated from left to right, so the order of these fields is also
    // the order of the draws. The place is stored three ways: begin 1234 gives begfeet 1234,
    // log_point 1234 / 5280, and station 12 with 34.
    Row row{
        {"guard_no", guardrailNumber(run)},
        {"route_no", section.route},
        {"road_name", section.road},
        {"unit", section.township->unit},
        {"loccode", section.code},
        {"fromloc", section.from},
        {"toloc", section.to},
        {"log_point", begin / feetPerMile},
        {"endlog", (begin + feet) / feetPerMile},
        {"begfeet", begin},
        {"endfeet", begin + feet},
        {"station_pt", std::to_string(begin / 100)},
        {"station_d", std::to_string(begin % 100)},
        {"side", dice.oneIn(2) ? "L" : "R"},
        {"offset", std::to_string(dice.between(2, 8))},
        {"material", build.material},
        {"railtype", build.railType},
        {"height", build.height},
        {"postspc", build.postSpacing},
        {"typepost", dice.oneIn(3) ? "WOOD" : "STEEL"},
        {"blockout", dice.oneIn(4) ? "N" : "Y"},
        {"endtreat", dice.oneOf(endTreatments)},
        {"replacev", feet * build.dollarsPerFoot},
        {"cond", dice.oneOf(conditions)},
        {"date", surveyed},
        {"daterep", dice.oneIn(3) ? dice.dayIn(2001, 2018) : tables::Date()},
        {"comments", dice.oneOf(comments)},
        {"notes", dice.oneIn(6) ? dice.oneOf(notes) : ""},
    };
    // About one run in five has a transition, two panels or 25 feet long. The other rows don't
    // name these fields at all.
    if (dice.oneIn(5))
        row.insert(row.end(), {{"btrans", begin}, {"etrans", begin + 2 * panelFeet}});
    // About one run in four goes without coordinates, so that both kinds of record occur.
    if (!dice.oneIn(4)) {
        const Point first = pointAt(section, begin);
        const Point last = pointAt(section, begin + feet);
        row.insert(row.end(), {{"latitude", first.latitude},
                               {"longitude", first.longitude},
                               {"endlat", last.latitude},
                               {"endlong", last.longitude},
                               {"gpsdate", surveyed},
                               {"gisiden", "GR" + guardrailNumber(run)}});
    }
    return row;
}

} // namespace

void addGuardrail(const DataFolder& data, const std::vector<Section>& sections, int runs) {
    // Runs are numbered from 1, so the last number equals their count: 250 runs leave "000250",
    // and none leave "000000".
    tables::Cursor(data.file("gardnum")).set("lastgard", guardrailNumber(runs));
    Dice dice(4);
    int run = 0;
    tables::Cursor guard(data.file("guard"));
    // appendAll asks for one row at a time until the answer is false, so the runs needn't all be
    // held in memory first.
    tables::appendAll(guard, [&](Row& row) {
        if (run == runs)
            return false;
        // There must be at least one section, since an empty list would make between divide by
        // zero. The number goes up before the row is built, so the first run is 1.
        row = runRow(sections[dice.between(0, static_cast<int>(sections.size()) - 1)], ++run, dice);
        return true;
    });
}

} // namespace office
