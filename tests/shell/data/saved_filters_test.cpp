/*
 * Saves browse filters in one file with a record for each table, and blanks them again. The tests
 * read that file back as lines of table, filter and order. A separate test covers the zero-padded
 * number format.
 */
#include "shell/data/saved_filters.hpp"
#include "support/office/office_test.hpp"

using namespace shell;
using testing::ElementsAre;

namespace {

class SavedFiltersTest : public support::OfficeTest {
protected:
    static std::vector<std::string> saved() {
        std::vector<std::string> rows;
        for (tables::Cursor row(dfilterFile); !row.eof(); row.skip())
            rows.push_back(row.get("table1").display() + "|" + row.text("filter1") + "|" +
                           row.get("order1").display());
        return rows;
    }

    tables::Cursor roads = table("rdmast", "route");
};

TEST_F(SavedFiltersTest, EachTableHasOneRecordWhoseFilterCanBeBlanked) {
    // Blanking a filter that was never saved adds no record.
    savefilt("rdmast");
    EXPECT_THAT(saved(), ElementsAre());

    saveBrowseFilter("rdmast", roads);
    saveBrowseFilter("guard", table("guard"));
    roads.setFilter("length > 0");
    // The second save for rdmast overwrites its first record, which is why the file still holds
    // two rows.
    saveBrowseFilter("rdmast", roads);
    EXPECT_THAT(saved(), ElementsAre("Rdmast|length > 0|ROUTE", "Guard||"));

    // The filter becomes a single blank, while the table name and the order stay.
    savefilt("rdmast");
    EXPECT_THAT(saved(), ElementsAre("Rdmast| |ROUTE", "Guard||"));
}

TEST_F(SavedFiltersTest, WithoutTheirFileNothingIsKept) {
    std::filesystem::remove(dfilterFile);
    saveBrowseFilter("rdmast", roads);
    savefilt("rdmast");
    EXPECT_FALSE(tables::fileExists(dfilterFile));
}

// The value is scaled by the decimals and then padded: 12.5 with 4 decimals is 125000, which fills
// 8 places as 00125000. A number wider than the field is not cut, so 2011 stays whole in a width
// of 2.
TEST(LeadingZeros, FillTheWidthAndImplyTheDecimals) {
    EXPECT_EQ(LZ(5, 2, 0), "05");
    EXPECT_EQ(LZ(12.5, 8, 4), "00125000");
    EXPECT_EQ(LZ(0, 8, 4), "00000000");
    EXPECT_EQ(LZ(9999999.99, 10, 2), "0999999999");
    EXPECT_EQ(LZ(2011, 2, 0), "2011");
}

} // namespace
