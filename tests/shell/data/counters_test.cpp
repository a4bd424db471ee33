/*
 * Checks how a number is drawn from a text counter: a success stores and returns the next number,
 * and a failure returns a refusal with its reason. The tests set up the gardnum table, draw
 * through the shared workspace and look at the table again.
 */
#include "shell/data/counters.hpp"
#include "shell/data/data_folder.hpp"
#include "support/office/office_test.hpp"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class CounterTest : public support::OfficeTest {
protected:
    shell::Draw draw(std::size_t widest = 20) {
        return drawNumber(workspace, shell::Counter{"gardnum", "lastgard", widest});
    }
};

TEST_F(CounterTest, TheNextNumberKeepsTheCountersWidthAndLeadingZeros) {
    // A carry uses up a leading blank or zero before the width matters: blank-99 becomes 100. The
    // 20-digit value is above the signed 64-bit range, so the counter cannot be handled as such an
    // integer.
    for (const auto& [last, next] : {std::pair{"00041", "00042"},
                                     {"  7", "  8"},
                                     {" 99", "100"},
                                     {"0099", "0100"},
                                     {" 0999", " 1000"},
                                     {"12345678901234567899", "12345678901234567900"}}) {
        table("gardnum").set("lastgard", last);
        EXPECT_EQ(draw().number, next);
        EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre(next));
        // The drawn number is also left in the workspace variable workwo.
        EXPECT_EQ(workspace.text("workwo"), next);
    }
}

TEST_F(CounterTest, ACounterThatCannotAdvanceSaysWhyAndStaysAsItIs) {
    // 99 is full because 100 needs a third character. 000001 is refused for its six characters,
    // although its value is small.
    for (const auto& [last, reason] : {std::pair{"", "is blank"},
                                       {"99", "is full"},
                                       {"G-12", "does not hold a number"},
                                       {"1 2", "does not hold a number"},
                                       {"000001", "wider than 5"}}) {
        table("gardnum").set("lastgard", last);
        EXPECT_THAT(draw(5).refusal, HasSubstr(reason));
        EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre(last));
    }
}

TEST_F(CounterTest, ALockedEmptyOrMissingCounterGivesNoNumber) {
    {
        tables::Cursor other = table("gardnum");
        ASSERT_TRUE(other.lock());
        EXPECT_THAT(draw().refusal, HasSubstr("is locked"));
        // Removes the sole record while the lock is held. The end of the block then closes this
        // cursor, so the next draw meets an unlocked table without records.
        other.remove();
    }
    EXPECT_THAT(draw().refusal, HasSubstr("has no record"));
    std::filesystem::remove(shell::tableFile(workspace, "gardnum"));
    EXPECT_THAT(draw().refusal, HasSubstr("is not in the data folder"));
}

} // namespace
