/*
 * Works the road form as a clerk would and checks both what it shows and what the tables hold
 * afterwards. The roads are stored as 12, 5 and 0, in that order, and the counter stands at 41, so
 * the number 41 or 42 in a result tells how many were drawn. Several tests lock a table, change it
 * through a second cursor or delete the counter while the form is open, to see that refused work
 * is neither lost nor half saved.
 */
#include "roads/road_form_test.hpp"

#include "platform/forms/form.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/saved_filters.hpp"

#include <QApplication>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Adding draws 41 at once, and Revert does not give it back, so the next road gets 42. The page
// with the route box comes up even though the form was on GPS.
TEST_F(RoadFormTest, ANewRoadIsNumberedAtOnceAndARevertedOneLeavesAGap) {
    clerk.click("GPS");
    clerk.click("Add");
    EXPECT_EQ(clerk.activeSource(), "rdmast.route");
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "41");
    clerk.click("Revert");
    EXPECT_EQ(clerk.shown("rdmast.roadname"), "Elm");

    clerk.press("Ctrl+N");
    clerk.type("C7");
    clerk.press("Ctrl+S");
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "0", "42"));
    EXPECT_THAT(column("rdmast", "route"), ElementsAre("B12", "B", "A", "C7"));
}

// Editing the road stored with 0 draws 41, and Revert drops that number. The road then gets 42,
// which must already be stored, since Exit closes the form without asking.
TEST_F(RoadFormTest, TheNumberGivenAfterRevertIsKeptWithoutAQuestionOnClosing) {
    clerk.click("Last");
    clerk.click("Edit");
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "41");
    clerk.click("Revert");
    clerk.click("Exit");
    clerk.expectWindow("");
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "42"));
}

TEST_F(RoadFormTest, SavingOverAnotherUserKeepsWhatWasTypedButNotASecondNumber) {
    clerk.click("Last");
    clerk.click("Edit");
    clerk.fill("rdmast.roadname", "Mine");
    // The second cursor plays the other user and changes the same last record while the form still
    // holds its own edit.
    tables::Cursor theirs = table("rdmast");
    theirs.goBottom();
    theirs.set({{"recnum", 77}, {"roadname", "Theirs"}});

    // The first Save only warns and keeps the typed name. The second asks, and "Yes" writes "Mine"
    // over "Theirs", but the number stays 77 and not the 41 drawn here.
    clerk.click("Save");
    clerk.expectBox("changed by another user");
    EXPECT_EQ(clerk.shown("rdmast.roadname"), "Mine");
    clerk.click("Save");
    clerk.expectBox("over those of the other user", "Yes");
    EXPECT_THAT(column("rdmast", "roadname"), ElementsAre("Elm", "Ash", "Mine"));
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "77"));
}

// The copy is already stored with its own number when the form shows it, and the notes come along.
TEST_F(RoadFormTest, ADuplicateMadeWhileIdleIsSavedAndShownForEditing) {
    clerk.rightClick(clerk.form(), {3, 3});
    clerk.click("Create Duplicate Record");
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "41");
    EXPECT_TRUE(clerk.isEnabled("Save"));
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "0", "41"));
    EXPECT_THAT(column("rdmast", "notes"), ElementsAre("OLD", "", "", "OLD"));
}

// The edited road and its copy are stored together. While the table is locked neither is, and the
// typed route stays on screen for another try. After success the form shows the original, number
// 12, and editing has ended.
TEST_F(RoadFormTest, ADuplicateMadeWhileEditingSavesBothOrNeither) {
    clerk.click("Edit");
    clerk.type("NEW");
    {
        tables::Cursor held = table("rdmast");
        ASSERT_TRUE(held.lock());
        clerk.rightClick(clerk.form(), {3, 3});
        clerk.press("Enter");
        clerk.expectBox("locked by another user");
    }
    EXPECT_EQ(clerk.shown("rdmast.route"), "NEW");

    clerk.rightClick(clerk.form(), {3, 3});
    clerk.press("Enter");
    EXPECT_THAT(column("rdmast", "route"), ElementsAre("NEW", "B", "A", "NEW"));
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "12");
    EXPECT_TRUE(clerk.isEnabled("Browse"));
}

// A copy without a new number would share 12 and with it the history rows, so nothing is added and
// the form can close without a question.
TEST_F(RoadFormTest, WithoutACounterThereIsNoDuplicateToShareANumber) {
    std::filesystem::remove(shell::tableFile(workspace, "rdrec"));
    clerk.rightClick(clerk.form(), {3, 3});
    clerk.press("Enter");
    clerk.expectMessage("No number can be assigned: the counter rdrec is not in the data folder");
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "12");
    clerk.click("Exit");
    clerk.expectWindow("");
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "0"));
}

// Right click and function keys depend on the box that has the focus. The class box has a picker,
// the route box has none for F6, and the notes do not count as a text box.
TEST_F(RoadFormTest, PopupsServeTextBoxesAndOnlyWhileEditing) {
    add("rdclass", {{"class", "Local"}});
    offer("getrm3cd", "P-7");
    clerk.rightClickBox("rdmast.class");
    clerk.expectWindow("VTROAD");

    clerk.click("Edit");
    clerk.rightClickBox("rdmast.class");
    clerk.expectWindow("Select Road Class");
    clerk.press("Enter");
    EXPECT_EQ(clerk.shown("rdmast.class"), "Local");
    clerk.press("F11");
    clerk.expectWindow("Select Project Code");
    clerk.press("Enter");
    EXPECT_EQ(clerk.shown("rdmast.class"), "P-7");

    clerk.clickBox("rdmast.route");
    clerk.press("F6");
    clerk.expectMessage("Popup selection is not available for this field");
    clerk.clickBox("rdmast.notes");
    clerk.press("F5");
    clerk.expectMessage("Place cursor in textbox first");
}

// 101 is refused with the focus held in the box, and 100 is still accepted.
TEST_F(RoadFormTest, TheTruckShareStopsAtAHundred) {
    clerk.click("Edit");
    clerk.fill("rdmast.truckpct", "101");
    clerk.expectMessage("PERCENTAGE SHOULD BE 100 OR LESS");
    EXPECT_EQ(clerk.activeSource(), "rdmast.truckpct");
    clerk.fill("rdmast.truckpct", "100");
    clerk.click("Save");
    EXPECT_THAT(column("rdmast", "truckpct"), ElementsAre("100", "0", "0"));
}

// The limit "b" ignores case and lets in the routes A and B but not B12. The road with a length of
// -1 stays out although its route is A. Choosing Oak, stored with 0, gives it the number 41.
TEST_F(RoadFormTest, ABrowseFilterHoldsUntilARoadIsAdded) {
    add("rdmast", {{"recnum", 6}, {"route", "A"}, {"roadname", "Negative"}, {"length", -1}});
    clerk.click("Browse");
    clerk.expectWindow("Road Master File Browse");
    clerk.fill("eroute7", "b");
    clerk.fill("rpt_srt7", "Route");
    clerk.click("Browse/New Filter");
    clerk.expectWindow("Rdmast");
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("Oak"), HasSubstr("Ash")));
    clerk.press("Enter");
    EXPECT_THAT(column("rdmast", "recnum"), ElementsAre("12", "5", "41", "6"));
    clerk.click("Last");
    EXPECT_EQ(clerk.shown("rdmast.roadname"), "Ash");

    const auto savedFilter = [] { return tables::Cursor(shell::dfilterFile).get("filter1"); };
    EXPECT_FALSE(savedFilter().isBlank());
    clerk.click("Add");
    clerk.click("Revert");
    // With the filter gone the order by route remains, so the last road is Elm with B12 and not
    // the one stored last.
    clerk.click("Last");
    EXPECT_EQ(clerk.shown("rdmast.roadname"), "Elm");
    EXPECT_TRUE(savedFilter().isBlank());
}

// The same keys are typed on both passes, and the route B changes to Z9 only on the second, where
// changes are allowed.
TEST_F(RoadFormTest, TheBrowseWindowChangesRoadsOnlyWhenAllowedTo) {
    for (const auto& [allowed, route] : {std::pair{"No", "B"}, {"Yes", "Z9"}}) {
        clerk.click("Browse");
        clerk.expectWindow("Road Master File Browse");
        clerk.fill("brsrd1", allowed);
        clerk.click("Browse/New Filter");
        clerk.expectWindow("Rdmast");
        clerk.press("Right");
        clerk.type("Z9");
        clerk.click("Show Record");
        EXPECT_THAT(column("rdmast", "route"), ElementsAre("B12", route, "A"));
    }
}

TEST_F(RoadFormTest, ABrowseThatFindsNothingStartsANewRoad) {
    clerk.click("Browse");
    clerk.expectWindow("Road Master File Browse");
    // The name contains an apostrophe, a bracket and a double quote, which must be searched for as
    // plain characters and simply match no road.
    clerk.fill("brdname7", "X']\"");
    clerk.click("Browse/New Filter");
    clerk.expectWindow("Rdmast");
    clerk.click("Show Record");
    EXPECT_EQ(clerk.shown("rdmast.recnum"), "41");
    EXPECT_TRUE(clerk.isEnabled("Save"));
}

// The last step shows that Alt+E does open a menu once the picker is closed, so the checks before
// it mean something.
TEST_F(RoadFormTest, BehindAPickerTheMenusStayShut) {
    clerk.press("Ctrl+E");
    clerk.press("F10");
    clerk.expectWindow("Select Road Section");
    for (const char* key : {"Alt+E", "Alt+D", "Alt"}) {
        clerk.press(key);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << key;
    }
    clerk.press("Esc");
    clerk.expectWindow("VTROAD");
    clerk.press("Alt+E");
    EXPECT_NE(QApplication::activePopupWidget(), nullptr);
    clerk.press("Esc");
}

} // namespace
