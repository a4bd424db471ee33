/*
 * Drives the township form, two code lists and the road editor by way of an operator who clicks
 * and types. The tests then read the tables or the shared workspace, so they check what a form
 * wrote as well as what it displayed. State passes between the parts through the table files and
 * the workspace variables.
 */
#include "support/office/office_test.hpp"

using tables::character;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using RoadNetworkFormsTest = support::OfficeTest;

TEST_F(RoadNetworkFormsTest, ATownshipTakesItsStateAndZipFromTheCityPicked) {
    open("vttown");
    clerk.click("Add");
    clerk.type("ash");
    clerk.fill("town.phone", "4195550100");
    clerk.rightClickBox("town.city");
    clerk.expectBox("mail");

    // The right click above found no mail table and raised a box naming it. With the table made,
    // F10 from the same box opens the picker.
    create({"mail",
            {character("city", 15), character("tabval", 9), character("state", 2), character("zip", 10),
             character("twp", 3)},
            {{"city", "city"}}},
           {{{"city", "Ashby"}, {"state", "OH"}, {"zip", "43001"}}});
    clerk.press("F10");
    clerk.expectWindow("Select Mail Route");
    clerk.press("Enter");
    EXPECT_EQ(clerk.shown("town.zip"), "43001");
    // Picking a city fills the boxes, but no township row is in the table before Save.
    EXPECT_THAT(column("town", "unit"), IsEmpty());

    clerk.click("Save");
    EXPECT_THAT(column("town", "unit"), ElementsAre("ASH"));
    EXPECT_THAT(column("town", "phone"), ElementsAre("419-555-0100"));
    EXPECT_THAT(column("town", "state"), ElementsAre("OH"));
}

TEST_F(RoadNetworkFormsTest, ClassesFollowTheirCodesAndSurfaceTypesTheirEntry) {
    // Both forms get b first and then a. First shows a where the list follows the code, and b
    // where it follows the order of entry.
    for (const auto& [form, code, first] :
         {std::tuple{"rdclass", "rdclass.class", "a"}, {"rdtype", "rdtype.type", "b"}}) {
        open(form);
        for (const char* typed : {"b", "a"}) {
            clerk.press("Ctrl+N");
            clerk.type(typed);
            clerk.press("Ctrl+S");
        }
        clerk.click("First");
        EXPECT_EQ(clerk.shown(code), first);
        clerk.click("Exit");
    }
}

TEST_F(RoadNetworkFormsTest, TheRoadEditorLeavesTheCommitToItsCallerAndTheRoadUnnumbered) {
    add("town", {{"unit", "ASH"}});
    tables::Cursor& rdmast = workspace.add("rdmast", table("rdmast"));
    // Buffering holds the appended row back from the table, so the check on the column can show
    // that the editor did not commit it.
    rdmast.setBuffered(true);
    for (const bool keep : {false, true}) {
        rdmast.append({{"route", "C7"}});
        popUp("vtroada", {});
        clerk.expectWindow("VTROADA");
        clerk.rightClickBox("rdmast.twp");
        clerk.expectWindow("Select Township");
        clerk.press("Enter");
        clerk.click(keep ? "End Edit/SAVE" : "End Edit/REVERT");
        EXPECT_EQ(workspace.get("keepedit"), keep);
        EXPECT_EQ(rdmast.hasPendingChanges(), keep);
    }
    EXPECT_THAT(column("rdmast", "route"), IsEmpty());
    EXPECT_EQ(rdmast.get("twp"), "ASH");
    EXPECT_EQ(rdmast.get("recnum"), 0);
}

} // namespace
