/*
 * Drives a small form on the town table through a simulated clerk and checks what its buttons and
 * keys do to the screen and to the stored records. Each test starts with openOn, which fills the
 * table and opens the form on the first record, and then compares what the clerk is shown with
 * what column reads from the table. Another user's change is played by writing to table("town")
 * directly between two of the clerk's actions.
 */
#include "roads/tables.hpp"
#include "shell/forms/vtform.hpp"
#include "support/office/office_test.hpp"

using testing::ElementsAre;

namespace {

class TownForm : public shell::vtform {
public:
    explicit TownForm(const shell::Call& call) : vtform(call, roads::townTable(), "Towns", "Towns") {
        setFields(forms::group("Township", field("unit"), field("tname"), field("balance"), field("notes")));
    }

    // The tests type straight after Add or Edit without choosing a box, so they count on unit
    // having the focus.
    void positioncursor() override { focusBox("town.unit"); }
};

class RecordBarTest : public support::OfficeTest {
protected:
    void openOn(std::initializer_list<const char*> names) {
        // The records go in before the form is opened, so that it opens on the first of them.
        for (const char* name : names)
            add("town", {{"tname", name}});
        catalog.add("towns", shell::opens<TownForm>);
        open("towns");
    }
};

TEST_F(RecordBarTest, AnAddedRecordReachesOthersOnlyWithSave) {
    openOn({"Ash"});
    clerk.press("Ctrl+N");
    // The first three letters fill unit, which stores them as BIR, and the rest runs on into
    // tname.
    clerk.type("birBirch");
    EXPECT_FALSE(clerk.isEnabled("Browse"));
    EXPECT_THAT(column("town", "tname"), ElementsAre("Ash"));
    clerk.press("Ctrl+S");
    EXPECT_THAT(column("town", "tname"), ElementsAre("Ash", "Birch"));
    EXPECT_THAT(column("town", "unit"), ElementsAre("", "BIR"));
    EXPECT_TRUE(clerk.isEnabled("Browse"));
}

TEST_F(RecordBarTest, RevertDropsTypingAndReturnsToTheRecordShownBefore) {
    openOn({"Ash", "Birch", "Cedar"});
    clerk.click("Next");
    // Revert has to bring Birch back both from a new record and from a changed one.
    for (const char* start : {"Add", "Edit"}) {
        clerk.click(start);
        clerk.type("newNew");
        clerk.click("Revert");
        EXPECT_EQ(clerk.shown("town.tname"), "Birch");
        EXPECT_EQ(clerk.shown("town.unit"), "");
    }
    EXPECT_THAT(column("town", "tname"), ElementsAre("Ash", "Birch", "Cedar"));
}

TEST_F(RecordBarTest, PastTheLastRecordThereIsNothingToEdit) {
    openOn({"Ash"});
    EXPECT_FALSE(clerk.isEnabled("Previous"));
    clerk.press("PgDown");
    EXPECT_FALSE(clerk.isEnabled("Next"));
    // There is no record to edit here, and Add still being enabled shows that no editing began.
    clerk.click("Edit");
    EXPECT_TRUE(clerk.isEnabled("Add"));
    clerk.press("PgUp");
    EXPECT_EQ(clerk.shown("town.tname"), "Ash");
}

TEST_F(RecordBarTest, ASaveOverAnotherUsersChangeSaysSoAndKeepsWhatWasTyped) {
    openOn({"Ash"});
    clerk.click("Edit");
    clerk.fill("town.tname", "Mine");
    // city is not a field of the form, so it shows at the end whether the overwriting save touches
    // more than the form holds.
    table("town").set({{"tname", "Theirs"}, {"city", "Their city"}});

    clerk.click("Save");
    clerk.expectBox("changed by another user");
    EXPECT_EQ(clerk.shown("town.tname"), "Mine");
    EXPECT_THAT(column("town", "tname"), ElementsAre("Theirs"));

    // The first Save only warned; the second asks, and Yes writes what was typed.
    clerk.click("Save");
    clerk.expectBox("over those of the other user", "Yes");
    EXPECT_THAT(column("town", "tname"), ElementsAre("Mine"));
    EXPECT_THAT(column("town", "city"), ElementsAre("Their city"));
}

TEST_F(RecordBarTest, ClosingWithUnsavedTypingAsksFirst) {
    openOn({"Ash"});
    clerk.click("Edit");
    clerk.type("A");
    clerk.click("Exit");
    clerk.expectBox("save your changes", "Cancel");
    clerk.click("Exit");
    clerk.expectBox("save your changes", "Yes");
    clerk.expectWindow("");
    EXPECT_THAT(column("town", "unit"), ElementsAre("A"));
}

TEST_F(RecordBarTest, BrowseShowsTheChosenRecordUnlessItIsLeftWithEsc) {
    openOn({"Ash", "Birch", "Cedar"});
    // Esc goes first, since the form must still be on Ash for one Down to reach Birch in the Enter
    // pass.
    for (const auto& [key, name] : {std::pair{"Esc", "Ash"}, {"Enter", "Birch"}}) {
        clerk.click("Browse");
        clerk.expectWindow("Town");
        EXPECT_THAT(clerk.rows().back(), testing::HasSubstr("Cedar"));
        clerk.press(std::string("Down ") + key);
        EXPECT_EQ(clerk.shown("town.tname"), name);
    }
}

TEST_F(RecordBarTest, ARecordDeletedWhileItIsShownCannotBeEdited) {
    openOn({"Ash", "Birch"});
    // Deletes Ash, the record on the screen. The form notices only when Edit is clicked, and then
    // shows Birch.
    table("town").remove();
    clerk.click("Edit");
    clerk.expectMessage("This record has been deleted by another user");
    EXPECT_EQ(clerk.shown("town.tname"), "Birch");
    EXPECT_TRUE(clerk.isEnabled("Add"));
}

TEST_F(RecordBarTest, ARecordDeletedWhileItIsEditedComesBackWhenTheUserInsists) {
    openOn({"Ash"});
    clerk.click("Edit");
    clerk.fill("town.tname", "Mine");
    table("town").remove();

    clerk.click("Save");
    clerk.expectBox("deleted by another user");
    EXPECT_THAT(column("town", "tname"), ElementsAre());
    clerk.click("Save");
    clerk.expectBox("over those of the other user", "Yes");
    EXPECT_THAT(column("town", "tname"), ElementsAre("Mine"));
}

} // namespace
