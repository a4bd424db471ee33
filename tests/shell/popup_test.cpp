/*
 * Opens pickers over the township table and checks what a choice writes to a field or variable,
 * including the companion values copied with it. Two pickers that differ in order serve as each
 * other's twins. The last test covers the dispatcher, which turns the name of the target into a
 * program or a refusal.
 */
#include "support/office/office_test.hpp"

using namespace shell;
using testing::ElementsAre;

namespace {

class PopupTest : public support::OfficeTest {
protected:
    // The town with mcode N is kept out by the listing condition. Name order puts unit B before A,
    // so the two sort orders can be told apart.
    PopupTest() {
        add("town", {{"unit", "B"}, {"tname", "Ash"}, {"city", "Ashby"}});
        add("town", {{"unit", "A"}, {"tname", "Birch"}});
        add("town", {{"unit", "C"}, {"tname", "Hidden"}, {"mcode", "N"}});
        Picker picker{
            .name = "byname",
            .caption = "By Name",
            .table = "town",
            .order = "tname",
            .listing = "mcode <> 'N'",
            .columns = {{"unit", 50, "Township"}, {"tname", 200}},
            .key = "unit",
            .variables = {also(at(2, "unit"), {copy("picked", "tname")})},
            .companions = {{"job.twp", {copy("city").whenSet()}}, {"job.other", {copy("nosuch", "city")}}},
            .sorts = {twin("Name", "byname"), twin("Unit", "byunit")},
        };
        catalog.add(picker);
        // The same object is changed and added again, so the catalog ends up with two pickers that
        // share their columns, targets and sort buttons.
        picker.name = "byunit";
        picker.caption = "By Unit";
        picker.order = "tunit";
        catalog.add(picker);
    }

    tables::Cursor& job = record("job", {{"twp", ""}, {"other", ""}, {"city", "Kept"}});
};

TEST_F(PopupTest, ATwinServesTheSameTargetAndEscWritesNothing) {
    popUp("byname", "job.twp");
    clerk.expectWindow("By Name");
    EXPECT_THAT(clerk.rows(), ElementsAre("B|Ash", "A|Birch"));
    clerk.press("Down Esc");
    EXPECT_EQ(workspace.text("job.twp"), "");

    popUp("byname", "job.twp");
    clerk.expectWindow("By Name");
    clerk.click("Unit");
    clerk.expectWindow("By Unit");
    clerk.press("Down");
    // Choosing the sort again puts the list back on its first row, so Enter takes A in spite of
    // the Down before it.
    clerk.click("Unit");
    clerk.press("Enter");
    clerk.expectWindow("");
    EXPECT_EQ(workspace.text("job.twp"), "A");
    // Birch has no city, and whenSet keeps an empty value from overwriting the one in the job.
    EXPECT_EQ(workspace.text("job.city"), "Kept");
}

TEST_F(PopupTest, AVariableGetsTheKeyAndItsFurtherVariables) {
    // The target has no companion entry of its own. It fits the rule at(2, "unit") because unit
    // starts at its second character, and that rule also copies the name into picked.
    popUp("byname", "bunit7");
    clerk.expectWindow("By Name");
    clerk.doubleClickRow("Birch");
    EXPECT_EQ(workspace.text("bunit7"), "A");
    EXPECT_EQ(workspace.text("picked"), "Birch");
}

TEST_F(PopupTest, AMissingFieldOrTagIsNamedAndNothingIsWritten) {
    popUp("byname", "job.other");
    clerk.expectWindow("By Name");
    clerk.press("Enter");
    clerk.expectBox("nosuch");
    clerk.press("Esc");
    // The faulty companion stops the whole choice, so the key is not written either.
    EXPECT_EQ(workspace.text("job.other"), "");

    // Makes the table again without any index tag, so the picker's order cannot be set.
    create({"town", {tables::character("unit", 3)}});
    popUp("byname", "job.twp");
    clerk.expectBox("Index Data Files");
    clerk.expectWindow("");
}

TEST_F(PopupTest, AnEmptyListPicksNothing) {
    for (tables::Cursor town = table("town"); !town.eof(); town.skip())
        town.remove();
    workspace.set("job.twp", "OLD");
    popUp("byname", "job.twp");
    clerk.expectWindow("By Name");
    // Enter has no row to take and leaves the list open, so Esc is needed to close it.
    clerk.press("Enter Esc");
    EXPECT_EQ(workspace.text("job.twp"), "OLD");
}

TEST_F(PopupTest, TheFirstMatchingRowOfADispatcherDecides) {
    const Dispatcher dispatcher{"pop",
                                {{"job.twp", "first"},
                                 {at(2, "ob"), {"second", {"town", "No towns"}}},
                                 {at(1, "gated"), {"third", {"raw", "No items"}}},
                                 {"chosen", bySetting("cfiemp", {{"", "fourth"}}, refusal("Taken"))}}};
    const auto outcome = [&](const char* popfield) {
        const Route route = routeFor(dispatcher, workspace, popfield);
        // A route gives either a program or a refusal, so joining the two shows whichever is set.
        return route.program + route.refusal;
    };
    EXPECT_EQ(outcome("job.twp  "), "first");
    // The capital J misses the exact name in the first row, but ob stands at the second character
    // and matches the next row. Its table has records, so the program is chosen and not the
    // refusal.
    EXPECT_EQ(outcome("Job.twp"), "second");
    EXPECT_EQ(outcome("gated1"), "No items");
    EXPECT_EQ(outcome(""), "Popup selection is not available for this field");
    EXPECT_EQ(outcome("chosen"), "fourth");
    // An empty cfiemp led to fourth; any value without an entry of its own falls to the refusal.
    workspace.set("cfiemp", "JD");
    EXPECT_EQ(outcome("chosen"), "Taken");
}

} // namespace
