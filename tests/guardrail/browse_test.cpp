/*
 * Drives the guardrail form's browse window through its filter form and checks which records
 * appear, in which order, and where the form stands afterwards. Four records with the routes A to
 * D are added before each test, so a string such as "CBA" gives both the choice and the order of
 * the rows. New starts from the default filter, Previous takes up the last one, and Clear shows
 * all records.
 */
#include "guardrail_test.hpp"
#include "shell/data/saved_filters.hpp"

using testing::ElementsAre;

namespace guardrail {
namespace {

class GuardrailBrowseTest : public GuardrailTest {
protected:
    GuardrailBrowseTest() {
        // The guardrail numbers run against the routes: sorted by number, the order is C, B, A, D.
        // The log points of A and B lie just on either side of a bound of 12.5, and the feet of B
        // run backwards from 5.
        add("guard", {{"route_no", "A"}, {"guard_no", "3"}, {"log_point", 12.5}, {"endfeet", 10}});
        add("guard", {{"route_no", "B"}, {"guard_no", "2'\"]"}, {"log_point", 12.4999}, {"begfeet", 5}});
        add("guard", {{"route_no", "C"}, {"guard_no", "1"}, {"material", "steel"}, {"endfeet", 2}});
        // The negative replacev keeps D out of the default filter, so D appears just where that
        // filter is cleared.
        add("guard", {{"route_no", "D"}, {"guard_no", "4"}, {"replacev", -1}});
        open("guard");
    }

    /// Fills the filter form and presses a button; returns the routes in the browse window, which stays open.
    std::string browse(const std::string& button,
                       const std::vector<std::pair<std::string, std::string>>& typed = {}) {
        clerk.click("Browse");
        clerk.expectWindow("Guardrail Master File Browse");
        for (const auto& [variable, text] : typed)
            clerk.fill(variable, text);
        clerk.click("Browse/" + button + " Filter");
        clerk.expectWindow("Guard");
        std::string routes;
        for (const std::string& row : clerk.rows())
            routes += row.substr(0, row.find('|'));
        return routes;
    }
};

TEST_F(GuardrailBrowseTest, EachOpeningFiltersAndSortsFromTheDefaults) {
    using Typed = std::vector<std::pair<std::string, std::string>>;
    // The total is the end less the beginning: 10 for A, 2 for C and -5 for B, so a bound of 1
    // leaves C and A. The empty case comes last and shows that neither the earlier bounds nor the
    // chosen order linger.
    for (const auto& [typed, routes] : std::vector<std::pair<Typed, std::string>>{
             {{{"d1logpointb6", "12.5"}}, "A"},
             {{{"d1totfeetb6", "1"}}, "CA"},
             {{{"d1gardnob6", "2'\"]"}, {"d1gardnoe6", "2'\"]"}}, "B"},
             {{{"d1materialb6", "steel"}}, "C"},
             {{{"brs_srtd1", "Route/Log Point"}}, "ABC"},
             {{}, "CBA"},
         }) {
        EXPECT_EQ(browse("New", typed), routes);
        clerk.press("Esc");
        EXPECT_EQ(clerk.shown("guard.route_no"), "A");
    }
}

TEST_F(GuardrailBrowseTest, TheFormShowsTheChosenRecordAndMovesWithinTheFilterUntilItIsCleared) {
    browse("New", {{"d1routeb6", "b"}, {"d1unite6", "y"}, {"d1logpointe6", "99"}});
    clerk.press("Down Enter");
    EXPECT_EQ(clerk.shown("guard.route_no"), "B");
    EXPECT_FALSE(clerk.form().editable());
    // B is the last record within the filter, so the form stays there and does not go on to A or
    // D.
    clerk.click("Last");
    EXPECT_EQ(clerk.shown("guard.route_no"), "B");
    const tables::Cursor kept(shell::dfilterFile);
    EXPECT_THAT(kept.text("filter1"),
                testing::ContainsRegex("replacev.*log_point.*route_no.*material.*unit"));
    EXPECT_EQ(kept.get("order1"), "GUARD_NO");

    EXPECT_EQ(browse("Previous"), "CB");
    clerk.press("Esc");
    EXPECT_EQ(browse("Clear"), "CBAD");
}

TEST_F(GuardrailBrowseTest, AFilterThatLeavesNothingIsClearedAndANewRecordBegins) {
    EXPECT_EQ(browse("New", {{"d1routeb6", "X"}}), "");
    clerk.click("Show Record");
    EXPECT_EQ(clerk.activeSource(), "guard.unit");
    clerk.click("Save");
    EXPECT_EQ(browse("Previous"), "CBAD");
    // The fifth row is the record just saved. Its blank route adds nothing to the string above.
    EXPECT_EQ(clerk.rows().size(), 5u);
}

TEST_F(GuardrailBrowseTest, WhatIsChangedAndDeletedInTheWindowIsSavedAsItCloses) {
    browse("Clear");
    // The Q replaces the route of A, and Down then reaches B, which is deleted. The form moves on
    // to C.
    clerk.type("Q");
    clerk.press("Down Ctrl+Delete");
    clerk.expectBox("delete this record", "Yes");
    clerk.click("Show Record");
    EXPECT_THAT(column("guard", "route_no"), ElementsAre("Q", "C", "D"));
    EXPECT_EQ(clerk.shown("guard.route_no"), "C");
}

TEST_F(GuardrailBrowseTest, AStepPassesOverARowThatAnotherUserHasDeletedAndShowsTheirChange) {
    browse("New", {{"brs_srtd1", "Route/Log Point"}});
    tables::Cursor theirs("DATA/guard.dbf");
    theirs.goTo(2);
    theirs.set("road_name", "Theirs");
    clerk.press("Down");
    EXPECT_THAT(clerk.rows()[1], testing::StartsWith("B|Theirs"));
    clerk.press("Up");
    // The window has already shown B, so the step down has to look at the table again to pass over
    // it.
    theirs.remove();
    clerk.press("Down Enter");
    EXPECT_EQ(clerk.shown("guard.route_no"), "C");
}

TEST_F(GuardrailBrowseTest, EscDoesNotReturnToARecordThatWasDeleted) {
    browse("Clear");
    clerk.press("Ctrl+Delete");
    clerk.expectBox("delete this record", "Yes");
    clerk.press("Esc");
    EXPECT_EQ(clerk.shown("guard.route_no"), "B");
}

TEST_F(GuardrailBrowseTest, ABoundIsPickedFromTheGuardrailsWithoutMovingTheForm) {
    clerk.click("Browse");
    clerk.expectWindow("Guardrail Master File Browse");
    clerk.clickBox("d1gardnoe6");
    clerk.press("F10");
    clerk.expectWindow("Select Guardrail");
    clerk.doubleClickRow("4");
    // Number 4 belongs to D, so a pick that moved the form would show up below, where A is
    // expected.
    EXPECT_EQ(clerk.shown("d1gardnob6") + "|" + clerk.shown("d1gardnoe6"), "|4");
    // Esc does not stand for Exit in this form.
    clerk.press("Esc");
    clerk.expectWindow("Guardrail Master File Browse");
    clerk.click("Exit");
    EXPECT_EQ(clerk.shown("guard.route_no"), "A");
    // As when the form opened there.
    EXPECT_FALSE(clerk.isEnabled("First") || clerk.isEnabled("Previous"));
    EXPECT_TRUE(clerk.isEnabled("Next"));
}

TEST_F(GuardrailBrowseTest, OnALowScreenTheFiltersRangesScrollByWholeRowsAndItsOrderStaysInView) {
    clerk.click("Browse");
    clerk.expectWindow("Guardrail Master File Browse");
    clerk.run([this] { clerk.form().parentWidget()->resize(900, 420); });
    // From the first range to the last, and back to the first.
    clerk.tabThereAndBack(19, [this] {
        SCOPED_TRACE(clerk.activeSource());
        EXPECT_TRUE(clerk.seesWhole(clerk.activeSource()));
        EXPECT_THAT(clerk.cutBoxes("d1routeb6"), testing::IsEmpty());
        EXPECT_TRUE(clerk.seesWhole("brs_srtd1"));
    });
    EXPECT_EQ(clerk.activeSource(), "d1routeb6");
    clerk.press("Alt+X");
}

} // namespace
} // namespace guardrail
