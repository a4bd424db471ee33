/*
 * Hands out guardrail numbers from the counter table gardnum, both for all unnumbered records at
 * once and for a single record in the form. Each test sets the counter, runs the assignment, and
 * reads the numbers back from the guardrail table. The counter's stored text sets the width and
 * the leading characters of what is handed out. A full or damaged counter stops the assignment
 * with a message, and a damaged one has to be mended before numbers flow again.
 */
#include "guardrail_test.hpp"
#include "platform/tables/files/bytes.hpp"
#include "support/files/other_readers.hpp"

using testing::ElementsAre;

namespace guardrail {
namespace {

using NumberingTest = GuardrailTest;

TEST_F(NumberingTest, OnlyRecordsWithoutANumberGetOne) {
    addNumbered({"", "", "kept", ""});
    // The first of the unnumbered records is deleted, so it must not use up a number.
    table("guard").remove();
    table("gardnum").set("lastgard", "  7");
    open("assgrdno");
    clerk.press("Alt+A");
    clerk.expectMessage("Guardrail records have been updated");
    clerk.expectWindow("");
    // The counter's leading blanks are kept: after "  7" come "  8" and "  9", with the record
    // already numbered passed over.
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("  8", "kept", "  9"));
}

TEST_F(NumberingTest, ACounterThatRunsOutStopsThePassAndNoSuccessIsReported) {
    addNumbered({"", "", ""});
    table("gardnum").set("lastgard", "98");
    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage("No number can be assigned: the counter gardnum is full");
    clerk.click("Exit");
    // From 98 the first record gets 99. The next number, 100, needs three characters where the
    // counter has two, so the pass ends there and the number already given stays.
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("99", "", ""));
}

/// A counter damaged in one way, what the clerk is told of it after the lead, and the mend that it names.
struct CounterDamage {
    const char* what;
    std::function<void(std::string& counter)> apply;
    const char* told;
    bool restore; ///< the mend is the table's files from a copy, then Index Data Files; else the latter alone
};

// The first damage sets the count in bytes 4 to 7 to zero, which indexing can put right from the
// file's length. The second overwrites the first byte after the header, the deletion mark of
// record 1, whose true value has to come from a copy.
const CounterDamage counterDamages[] = {
    {"a count short of its record", [](std::string& counter) { tables::putLittleEndian(counter, 4, 4, 0); },
     "it holds 1 whole record past the 0 that it counts.\nSystem > Index Data Files mends this.", false},
    {"a record that begins with neither a blank nor a deletion mark",
     [](std::string& counter) { counter[tables::littleEndian(counter, 8, 2)] = 'X'; },
     "its record 1 begins with neither a blank nor a deletion mark.\nRestoring the table's files together from "
     "one copy, then System > Index Data Files, mends this.",
     true},
};

class DamagedCounterTest : public NumberingTest, public testing::WithParamInterface<CounterDamage> {};

TEST_P(DamagedCounterTest, HandsOutNoNumberAndSaysSoUntilTheMendThatItNames) {
    const CounterDamage& damage = GetParam();
    addNumbered({""});
    table("gardnum").set("lastgard", "41");
    // Kept from before the damage, to serve as the copy that is restored.
    const std::string sound = support::readFile("DATA/gardnum.dbf");
    std::string counter = sound;
    damage.apply(counter);
    support::writeFile("DATA/gardnum.dbf", counter);

    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage(std::string("No number can be assigned: the counter gardnum is damaged.\n\nThe file "
                                    "DATA/gardnum.dbf is damaged: ") +
                        damage.told);
    clerk.click("Exit");
    // The refused assignment must leave the damaged file byte for byte as it was.
    EXPECT_TRUE(support::readFile("DATA/gardnum.dbf") == counter);

    // The copy goes back before the indexing, the order in which the message names the two steps.
    if (damage.restore)
        support::writeFile("DATA/gardnum.dbf", sound);
    open("tbvdidx");
    clerk.press("Esc");
    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage("Guardrail records have been updated");
    // The number after 41 shows that the refused attempt used none up.
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("42"));
    EXPECT_TRUE(support::otherReadersAgree("DATA/gardnum.dbf"));
}

INSTANTIATE_TEST_SUITE_P(, DamagedCounterTest, testing::ValuesIn(counterDamages),
                         [](const testing::TestParamInfo<CounterDamage>& info) {
                             // GoogleTest allows no blanks in the name of a case, so the index is
                             // used and not the description.
                             return "case" + std::to_string(info.index);
                         });

TEST_F(NumberingTest, ANumberDrawnInTheFormIsUsedUpEvenWhenItIsReverted) {
    addNumbered({"old"});
    open("guard");
    for (const char* end : {"Revert", "Save"}) {
        clerk.click("Edit");
        clerk.clickBox("guard.guard_no");
        clerk.press("F10");
        clerk.click(end);
    }
    // The first pass draws 000001 and reverts it; the second draws 000002 and saves. A number
    // given back could meanwhile be in use by someone else, so it is not offered again.
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("000002"));
}

} // namespace
} // namespace guardrail
