/*
 * Checks how roads get their numbers from the counter in rdrec, one at a time through getrdrec and
 * all at once through assrdrec. The counter holds the next number to give. Each test sets up the
 * tables, makes the call and reads the stored columns back, and a refusal must leave them as they
 * were.
 */
#include "roads/numbering.hpp"
#include "shell/data/data_folder.hpp"
#include "support/office/office_test.hpp"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class RoadNumberingTest : public support::OfficeTest {
protected:
    void addNumbered(const std::string& name, std::initializer_list<int> numbers) {
        for (const int number : numbers)
            add(name, {{"recnum", number}});
    }
};

TEST_F(RoadNumberingTest, ARoadGetsTheCountersNumberWhichIsNeverZero) {
    addNumbered("rdmast", {0});
    // A counter of 41 gives 41 and moves on to 42. A counter of 0 gives 1 and moves on to 2, since
    // 0 marks a road without a number.
    for (const auto& [counter, number] : {std::pair{41, 41}, {0, 1}}) {
        table("rdrec").set("recnum", counter);
        tables::Cursor road = table("rdmast");
        EXPECT_TRUE(roads::getrdrec(workspace, road));
        EXPECT_EQ(table("rdmast").number("recnum"), number);
        EXPECT_EQ(table("rdrec").number("recnum"), number + 1);
    }
}

TEST_F(RoadNumberingTest, ACounterThatCannotBeAdvancedGivesNoNumber) {
    addNumbered("rdmast", {0});
    const auto expectRefusal = [this](const char* reason) {
        tables::Cursor road = table("rdmast");
        EXPECT_THAT(roads::getrdrec(workspace, road).refusal, HasSubstr(reason));
        EXPECT_THAT(roads::assrdrec(workspace).refusal, HasSubstr(reason));
        EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("0"));
    };
    {
        tables::Cursor held = table("rdrec");
        ASSERT_TRUE(held.lock());
        expectRefusal("locked");
    }
    // The number after this one has eight digits, one too many for a counter of seven.
    table("rdrec").set("recnum", 9'999'999);
    expectRefusal("full");
    std::filesystem::remove(shell::tableFile(workspace, "rdrec"));
    expectRefusal("not in the data folder");
}

// The roads left are 7, 0, 7 and 1, which become 1 to 4. History rows of 7 go to the first road
// that had it, now 1, and those of 1 go to 4. Rows with 0 stay at 0.
TEST_F(RoadNumberingTest, NumberingAllRoadsLeavesNoHistoryRowWithTheWrongRoad) {
    // Without tags, as a structure update leaves them.
    for (const char* name : {"rdmast", "rdhist"})
        create({name, {tables::numeric("recnum", 7, 0)}});
    addNumbered("rdmast", {3, 7, 0, 7, 1});
    table("rdmast").remove();
    addNumbered("rdhist", {1, 7, 3, 0, 7, 3, 20});

    EXPECT_TRUE(roads::assrdrec(workspace));
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("1", "2", "3", "4"));
    // The rows of the deleted road 3 and of the lost road 20 get numbers that no road will have.
    EXPECT_THAT(column("rdhist", "recnum"), ElementsAre("4", "1", "5", "0", "1", "5", "6"));
    EXPECT_THAT(column("rdrec", "recnum"), ElementsAre("7"));
}

// The history is locked first, because roads renumbered without their rows would lose them.
TEST_F(RoadNumberingTest, ALockedHistoryRowStopsTheNumberingBeforeAnythingChanges) {
    addNumbered("rdmast", {7});
    addNumbered("rdhist", {7});
    tables::Cursor held = table("rdhist");
    ASSERT_TRUE(held.lock());

    EXPECT_FALSE(roads::assrdrec(workspace));
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("7"));
    EXPECT_THAT(column("rdrec", "recnum"), ElementsAre("1"));
}

} // namespace
