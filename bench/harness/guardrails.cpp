/*
 * Fills tables with made-up guardrails, by default with the fields and tags of a fixture table.
 * One generator with a fixed seed runs through all the rows, so a draw that is added, dropped or
 * moved changes the values after it. The guardrail number comes from the row's position instead,
 * so a caller can work out which numbers a table holds without reading it.
 */
#include "harness/guardrails.hpp"

#include "platform/tables/text.hpp"
#include "support/files/folder.hpp"

#include <array>
#include <random>

using namespace tables;

namespace bench {
namespace {

Cursor sample() {
    return Cursor(support::fixture("county/DATA/guard.dbf"), {.readOnly = true});
}

Row inventGuardrail(std::size_t nth, std::mt19937& random, Width width) {
    static constexpr std::array names{"MILL CREEK", "OLD STATE",   "RIDGE",  "COUNTY LINE",
                                      "QUARRY",     "NORTH RIVER", "ORCHARD"};
    static constexpr std::array materials{"W-BEAM GALVANIZED", "W-BEAM WEATHERING", "BOX BEAM",
                                          "CABLE 3-STRAND", "THRIE BEAM"};
    static constexpr std::array conditions{"Excellent", "Good", "Fair", "Poor", "Replace", "Unknown"};
    // Gives 0 to limit - 1. A remainder comes out the same with every standard library, which the
    // library's own distributions do not promise.
    const auto below = [&](std::size_t limit) { return static_cast<int>(random() % limit); };
    const auto oneOf = [&](const auto& texts) { return texts[below(texts.size())]; };

    // Route, road name and unit follow from this one draw, so they agree between rows: 27 gives
    // CR0027, ORCHARD ROAD 27 (27 % 7 = 6) and unit 008 (27 % 20 + 1).
    const int road = below(900);
    const std::string route = "CR" + padLeft(std::to_string(road), 4, '0');
    const double logPoint = below(250'000) / 1e4;
    const double feet = below(1'000'000) / 1e2;
    Row row{{"route_no", route},
            {"road_name", std::string(names[road % names.size()]) + " ROAD " + std::to_string(road)},
            {"unit", padLeft(std::to_string(road % 20 + 1), 3, '0')},
            {"loccode", route + " " + std::to_string(below(12))},
            {"fromloc", oneOf(names)},
            {"toloc", oneOf(names)},
            {"log_point", logPoint},
            {"endlog", logPoint + 0.05},
            {"side", below(2) == 0 ? "L" : "R"},
            {"material", oneOf(materials)},
            {"railtype", "T" + std::to_string(below(8))},
            {"begfeet", feet},
            {"endfeet", feet + below(80'000) / 1e2},
            {"replacev", below(2'000'000) / 1e2},
            {"cond", oneOf(conditions)},
            {"date", Date(2000 + below(25), 1 + below(12), 1 + below(28))},
            {"guard_no", guardrailNumber(nth)},
            {"latitude", 40 + below(50'000'000) / 1e8},
            {"longitude", -83 - below(50'000'000) / 1e8}};
    // These extra draws happen only for wide rows, so a wide table differs from a sample one in
    // the shared columns too, from the second row at the latest.
    if (width == Width::Wide) {
        static constexpr std::array units{"ash", "Bel", "CAR", "dov", "Elm", "fox", "GAR", "hil"};
        for (auto& [name, value] : row)
            if (name == "unit")
                value = units[below(units.size())];
        row.emplace_back("comments",
                         "Inspected by the north crew after the spring thaw " + std::to_string(road));
        row.emplace_back("pic1cap", std::string("Looking ") + (below(2) == 0 ? "north" : "south") +
                                        " from the end treatment at the bridge");
    }
    if (below(5) == 0)
        row.emplace_back("notes",
                         "Posts lean toward the ditch; end treatment struck and to be looked at in spring.");
    return row;
}

} // namespace

std::vector<Field> guardrailFields() {
    return sample().fields();
}

std::vector<Tag> guardrailTags() {
    return sample().tags();
}

std::string guardrailNumber(std::size_t nth) {
    // For nth = 2, 15,308,642 % 10,000,000 leaves 5,308,642, hence "05308642". The factor shares
    // no divisor with 10,000,000, so numbers repeat only after ten million.
    return padLeft(std::to_string(nth * 7'654'321 % 10'000'000), 8, '0');
}

void writeGuardrails(const Path& file, std::size_t count, const std::vector<Tag>& tags, Width width,
                     const std::vector<Field>& fields) {
    createTable(file, fields, tags);
    Cursor table(file);
    std::mt19937 random(1);
    std::size_t nth = 0;
    appendAll(table, [&](Row& row) {
        row = inventGuardrail(nth, random, width);
        // Tested after the row is filled: with a count of 2 the calls return true, true and false,
        // the last with a row beyond the count.
        return nth++ < count;
    });
}

} // namespace bench
