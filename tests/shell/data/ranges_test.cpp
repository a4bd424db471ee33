/*
 * Compares the two filters built from one set of ranges: boundsSet, used for browsing, and
 * everyBound, used for reports. Three guard records are filtered under various bounds, and the
 * codes that pass are joined into a string such as "ac".
 */
#include "shell/data/ranges.hpp"
#include "support/office/office_test.hpp"

using namespace shell;
using tables::Date;

namespace {

class RangesTest : public support::OfficeTest {
protected:
    RangesTest() {
        // The lengths, endfeet less begfeet, come to 0.2 for a, -5 for b and 12 for c. Record a
        // has no date.
        add("guard", {{"code", "a"}, {"road_name", "b"}, {"endfeet", 0.3}, {"begfeet", 0.1}});
        add("guard", {{"code", "b"}, {"road_name", "B12"}, {"begfeet", 5}, {"date", Date(2011, 5, 17)}});
        add("guard", {{"code", "c"}, {"road_name", awkward}, {"endfeet", 12}, {"date", Date(2011, 12, 1)}});
    }

    /// The codes of the records that pass, with these variables set and the others open.
    std::string passing(decltype(boundsSet)* filter, const tables::Row& bounds) {
        // The variables are declared anew before the bounds are set, so bounds from an earlier
        // call do not linger.
        declareRanges(workspace, ranges);
        for (const auto& [variable, value] : bounds)
            workspace.set(variable, value);
        std::string codes;
        for (auto found = table("guard").select(filter(workspace, ranges)); !found.eof(); found.skip())
            codes += found.get("code").display();
        return codes;
    }

    // Holds both kinds of quote, brackets and an operator, so it matches itself only if the filter
    // treats it as plain text.
    const std::string awkward = "O'X\" [A] .OR. (?)";
    const Ranges ranges{
        textRange("Road", "roadb", "roade", "road_name", 32),
        numberRange("Feet", "feetb", "feete", "endfeet - begfeet", "9,999.99"),
        dateRange("Date", "dateb", "datee", "date"),
    };
};

TEST_F(RangesTest, ABrowseHeedsOnlyTheBoundsThatAreSetAndAReportAllOfThem) {
    struct Case {
        tables::Row bounds;
        std::string inBrowse;
        std::string inReport;
    };
    // With no bounds a report still drops b, whose length of -5 lies below the range's starting
    // bound; lowering feetb to -9 lets it in. The case of 0.2 needs a tolerant comparison, since
    // 0.3 - 0.1 is not exactly 0.2 in binary floating point. An empty datee is ignored in a
    // browse, but in a report it shuts out the dated record c.
    for (const auto& [bounds, inBrowse, inReport] : std::vector<Case>{
             {{}, "abc", "ac"},
             {{{"roade", "B"}}, "a", "a"},
             {{{"roadb", "b12"}, {"roade", "b12"}, {"feetb", -9}}, "b", "b"},
             {{{"roadb", awkward}, {"roade", awkward}}, "c", "c"},
             {{{"feetb", 1}}, "c", "c"},
             {{{"feetb", 0.2}, {"feete", 0.2}}, "a", "a"},
             {{{"dateb", Date(2011, 5, 18)}}, "c", "c"},
             {{{"datee", Date(2011, 5, 17)}}, "ab", "a"},
             {{{"datee", Date()}}, "abc", "a"},
         }) {
        SCOPED_TRACE(testing::PrintToString(bounds));
        EXPECT_EQ(passing(boundsSet, bounds), inBrowse);
        EXPECT_EQ(passing(everyBound, bounds), inReport);
    }
}

} // namespace
