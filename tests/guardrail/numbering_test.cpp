#include "guardrail_test.hpp"
#include "platform/tables/files/bytes.hpp"
#include "support/files/other_readers.hpp"

using testing::ElementsAre;

namespace guardrail {
namespace {

using NumberingTest = GuardrailTest;

TEST_F(NumberingTest, OnlyRecordsWithoutANumberGetOne) {
    addNumbered({"", "", "kept", ""});
    table("guard").remove();
    table("gardnum").set("lastgard", "  7");
    open("assgrdno");
    clerk.press("Alt+A");
    clerk.expectMessage("Guardrail records have been updated");
    clerk.expectWindow("");
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("  8", "kept", "  9"));
}

TEST_F(NumberingTest, ACounterThatRunsOutStopsThePassAndNoSuccessIsReported) {
    addNumbered({"", "", ""});
    table("gardnum").set("lastgard", "98");
    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage("No number can be assigned: the counter gardnum is full");
    clerk.click("Exit");
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("99", "", ""));
}

TEST_F(NumberingTest, ACounterCountedShortIsCalledDamagedUntilIndexDataFilesCountsItsRecord) {
    addNumbered({""});
    table("gardnum").set("lastgard", "41");
    std::string counter = support::readFile("DATA/gardnum.dbf");
    tables::putLittleEndian(counter, 4, 4, 0);
    support::writeFile("DATA/gardnum.dbf", counter);

    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage(
        "No number can be assigned: the counter gardnum is damaged.\n\nThe file DATA/gardnum.dbf "
        "is damaged: it holds 1 whole record past the 0 that it counts.\nSystem > Index Data "
        "Files mends this.");
    clerk.click("Exit");
    EXPECT_TRUE(support::readFile("DATA/gardnum.dbf") == counter);

    open("tbvdidx");
    clerk.press("Esc");
    open("assgrdno");
    clerk.click("Assign Guardrail Numbers");
    clerk.expectMessage("Guardrail records have been updated");
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("42"));
    EXPECT_TRUE(support::otherReadersAgree("DATA/gardnum.dbf"));
}

TEST_F(NumberingTest, ANumberDrawnInTheFormIsUsedUpEvenWhenItIsReverted) {
    addNumbered({"old"});
    open("guard");
    for (const char* end : {"Revert", "Save"}) {
        clerk.click("Edit");
        clerk.clickBox("guard.guard_no");
        clerk.press("F10");
        clerk.click(end);
    }
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("000002"));
}

} // namespace
} // namespace guardrail
