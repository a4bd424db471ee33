/*
 * Drives the form that adds and edits a sign, opened from the list of signs by its button or by a
 * right click on a row. While the form is open its values are read through the alias sign2; once
 * it has been closed by SAVE or REVERT, the tests look the sign up by its id in the table. The
 * tests cover the defaults of a new sign, the calculations made on leaving a field, the look-ups
 * of legends, and what a revert undoes.
 */
#include "asset_test.hpp"

#include <QApplication>
#include <QComboBox>

using tables::Date;

namespace {

class SignFormTest : public AssetTest {
protected:
    // The target matters beyond receiving the id: the record that it belongs to supplies the first
    // values of the new sign.
    void addSign(const std::string& target) {
        openPicker("getsignno", target);
        clerk.click("Add NEW Sign");
        clerk.expectWindow("SIGNA");
    }

    // A right click edits the existing sign with id 1, whereas a normal choice would hand it to
    // the caller.
    void editStopSign() {
        openPicker("getsignno", "bsignid");
        clerk.rightClickRow("STOP");
        clerk.expectWindow("SIGNA");
    }

    tables::Cursor& sign2() { return workspace.cursor("sign2"); }
    // Searches the table itself, so it shows what was stored and not what the open form holds.
    tables::Cursor saved(int number) { return find("sign", "sign_id", id(number)); }
};

TEST_F(SignFormTest, ANewSignStartsFromTheWorkRecordAndStaysAfterARevert) {
    const tables::Cursor& line = record("rm3det", {{"sign_no", ""},
                                                   {"date", Date(2024, 5, 6)},
                                                   {"route", "CR-1"},
                                                   {"rdname", "ASH RD"},
                                                   {"loccode", "CR-1A"},
                                                   {"bloc", "MAIN ST"},
                                                   {"blog", 1.5},
                                                   {"twp", "OAK"},
                                                   {"mat1", "POST"}});
    // An edit before it leaves the list's cursor buffered, which must not take the new sign with it.
    openPicker("getsignno", "rm3det.sign_no");
    clerk.rightClickRow("STOP");
    clerk.expectWindow("SIGNA");
    clerk.click("End Edit/REVERT");
    clerk.click("Add NEW Sign");
    clerk.expectWindow("SIGNA");
    // Typed after the sign was added, so the revert takes back this entry but not the record with
    // its defaults: lot is blank below, while route and location remain.
    clerk.fill("sign2.lot", "DROPPED");
    clerk.click("End Edit/REVERT");
    clerk.expectWindow("");

    // The sample table holds four signs, so the added one has the id 5, and the calling line has
    // received it in spite of the revert.
    EXPECT_EQ(line.get("sign_no"), id(5));
    expectFields(saved(5), {{"date", Date::today()},
                            {"mantdate", Date(2024, 5, 6)},
                            {"route_no", "CR-1"},
                            {"road_name", "ASH RD"},
                            {"loccode", "CR-1A"},
                            {"fromloc", "MAIN ST"},
                            {"log_point", 1.5},
                            {"unit", "OAK"},
                            {"cond", "Excellent"},
                            {"lot", ""}});
}

TEST_F(SignFormTest, AProjectGivesNoMaintenanceDateAndAVariableGetsNoId) {
    record("project", {{"sign_no", ""},
                       {"route", "CR-2"},
                       {"roadname", ""},
                       {"loccode", ""},
                       {"fromloc", ""},
                       {"beglog", 0},
                       {"twp", ""}});
    addSign("project.sign_no");
    clerk.click("End Edit/SAVE");
    // This record has no date field, so the maintenance date stays empty. The condition stays
    // blank as well, unlike the Excellent that a sign added from a work line gets.
    expectFields(saved(5), {{"route_no", "CR-2"}, {"mantdate", Date()}, {"cond", ""}});

    addSign("bsignid");
    clerk.clickBox("sign2.sign_no");
    // F5 in the number field draws the next number from the counter, which turns the sample's
    // 00041 into 00042.
    clerk.press("F5");
    clerk.click("End Edit/SAVE");
    EXPECT_EQ(saved(6).get("sign_no"), "00042");
    // The variable must not come into being: a new sign's id is handed back to a field of a
    // record, as in the test above, but not here.
    EXPECT_FALSE(workspace.has("bsignid"));
}

TEST_F(SignFormTest, WithoutItsCounterNoSignIsAdded) {
    removeTable("signnum");
    openPicker("getsignno", "bsignid");
    clerk.click("Add NEW Sign");
    clerk.expectMessage("No number can be assigned: the counter signnum is not in the data folder");
    // The refusal must come before a record is appended, so the four sample signs are still the
    // whole table.
    EXPECT_EQ(table("sign").recordCount(), 4u);
}

TEST_F(SignFormTest, MilesAndFeetFillEachOtherOnlyWhereOneIsMissing) {
    addSign("bsignid");
    clerk.fill("sign2.log_point", "1.25");
    clerk.fill("sign2.log_point", "2");
    // 1.25 miles times 5280 fill the blank feet with 6600. The later change to 2 miles leaves them
    // alone, because they are no longer blank.
    expectFields(sign2(), {{"log_point", 2}, {"log_feet", 6600}});
    // Zero counts as missing, so the next entry of feet fills the miles: 2640 / 5280 = 0.5. The
    // offset has no effect here, and the sign number is not padded.
    clerk.fill("sign2.log_point", "0");
    clerk.fill("sign2.log_feet", "2640");
    clerk.fill("sign2.offset", "320");
    clerk.fill("sign2.sign_no", "12A");
    expectFields(sign2(), {{"log_point", 0.5}, {"log_feet", 2640}, {"sign_no", "12A"}});
}

TEST_F(SignFormTest, MarkersJustifyTheNumberAndMeasureFromTheIntersection) {
    setMarker("rightb");
    setMarker("oslan");
    editStopSign();
    clerk.fill("sign2.sign_no", "12A");
    clerk.fill("sign2.offset", "320");
    clerk.fill("sign2.inter_rout", "1000");
    // One marker pads the sign number on the left to 20 characters. The other adds the offset to
    // the distance in inter_rout: 1000 + 320 = 1320 feet, which is 0.25 miles.
    expectFields(sign2(),
                 {{"sign_no", std::string(17, ' ') + "12A"}, {"log_point", 0.25}, {"log_feet", 1320}});
    // Text that does not start with a number counts as 0 feet, which leaves the offset alone: 320
    // / 5280 = 0.0606 miles.
    clerk.fill("sign2.inter_rout", "CR 12");
    expectFields(sign2(), {{"log_point", 0.0606}, {"log_feet", 320}});
}

TEST_F(SignFormTest, LeavingAWholeLegendCodeBringsItsDefaults) {
    // A second row with the same code, to show that the first match supplies the defaults.
    add("sleg", {{"legend", "R1-1"}, {"ldesc", "A LATER DOUBLE"}});
    editStopSign();
    clerk.fill("sign2.desc", "OWN WORDS");
    clerk.fill("sign2.size", "48X48");
    // The beginning of a code is no match, so nothing is looked up and the own description stays.
    clerk.fill("sign2.legend", "R1");
    expectFields(sign2(), {{"desc", "OWN WORDS"}, {"cost", 0}});
    clerk.fill("sign2.legend", "R1-1");
    // The description is overwritten and the size is not: 48X48 was already filled in.
    expectFields(sign2(), {{"desc", "STOP"}, {"cost", 46.5}, {"size", "48X48"}, {"back_color", "RED"}});

    // Without the legend table the code must still be accepted and saved, with the description
    // left from the earlier look-up.
    removeTable("sleg");
    clerk.fill("sign2.legend", "W1-2");
    clerk.click("End Edit/SAVE");
    expectFields(saved(1), {{"legend", "W1-2"}, {"desc", "STOP"}});
}

TEST_F(SignFormTest, TheFurtherLegendCodesHaveTheirOwnLookUps) {
    const tables::Cursor& sign =
        record("sign2", {{"mutcd2", "R1-2"}, {"desc2", ""}, {"mutcd3", "W1-2"}, {"desc3", ""}});
    // Each program reads one code and fills one description, so desc3 has to be still blank after
    // the first call.
    popUp("getsleg3", "");
    expectFields(sign, {{"desc2", "YIELD"}, {"desc3", ""}});
    popUp("getsleg4", "");
    EXPECT_EQ(sign.get("desc3"), "CURVE");
}

TEST_F(SignFormTest, RevertDropsWhatAPickerWrote) {
    add("rdmast", {{"roadname", "NEW RD"}, {"route", "CR-9"}});
    editStopSign();
    clerk.clickBox("sign2.mattype");
    clerk.press("F5");
    // A field without a picker answers F5 with a message, and the form stays usable.
    clerk.expectMessage("Popup selection is not available for this field");
    clerk.clickBox("sign2.road_name");
    clerk.press("F5");
    clerk.expectWindow(catalog.pickers().at("getroad").caption);
    clerk.press("Enter");
    EXPECT_EQ(clerk.shown("sign2.route_no"), "CR-9");
    clerk.click("End Edit/REVERT");
    // The picker wrote the route into the form's record, not just the field that had the focus, so
    // the revert has to restore more than what was typed.
    EXPECT_EQ(saved(1).get("route_no"), "TR-0003");
}

TEST_F(SignFormTest, TheMapWindowOpensBesideTheForm) {
    editStopSign();
    clerk.click("Display on Google Maps");
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The map is a window of its own and does not become the active form, so it is found among the
    // top-level widgets by its title.
    const auto map = std::ranges::find(windows, QString("Example with Google Maps"), &QWidget::windowTitle);
    ASSERT_NE(map, windows.end());
    EXPECT_EQ((*map)->findChild<QComboBox*>()->currentText(), "Mark1");
    clerk.fill("sign2.lot", "7");
    EXPECT_EQ(sign2().get("lot"), "7");
    // The test disposes of the map itself, as nothing it does in the form closes that window.
    delete *map;
}

} // namespace
