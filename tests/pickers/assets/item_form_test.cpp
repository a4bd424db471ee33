/*
 * Tests the RAW3 form, in which an inventory item is edited, by way of the materials picker that
 * opens it. A right click on a row edits that item, and a button starts a new one. The boxes work
 * on a buffer named rawpop, which reaches the raw table only through SAVE, so the tests compare
 * what the form shows with what the table holds. After an edit the picker is back in front; after
 * a new item is saved, no window is left.
 */
#include "asset_test.hpp"
#include "office/work_tables.hpp"
#include "platform/forms/form.hpp"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

using testing::Contains;

namespace {

class ItemFormTest : public AssetTest {
protected:
    void edit(const std::string& item) {
        openPicker("getmatgp", "materialb6");
        clerk.rightClickRow(item);
        clerk.expectWindow("RAW3");
    }

    void addItem() {
        openPicker("getmatgp", "materialb6");
        clerk.click("Add NEW Inventory Item");
        clerk.expectWindow("RAW3");
    }

    // Opens the table anew on each call, so it shows what is stored and not the form's buffer.
    // With no such item, the cursor stands past the end.
    tables::Cursor saved(const std::string& item) { return find("raw", "tagnum", item); }
};

TEST_F(ItemFormTest, ANewItemIsStoredBySaveAloneAndIsNotPicked) {
    // Set before the form opens, because a new item takes its location from here.
    workspace.set("cfinvloc", "NORTH");
    // Two new items are given up below, one by REVERT and one by closing the form. Neither may
    // change this count.
    const tables::RecordNumber before = table("raw").recordCount();
    addItem();
    clerk.fill("rawpop.tagnum", "dropped");
    clerk.click("End Edit/REVERT");
    addItem();
    clerk.fill("rawpop.tagnum", "closed");
    clerk.run([&] { clerk.form().requestClose(); });
    clerk.expectBox("without saving", "Yes");
    clerk.expectWindow("");
    EXPECT_EQ(table("raw").recordCount(), before);

    addItem();
    clerk.fill("rawpop.tagnum", "bolt");
    clerk.fill("rawpop.acost", "1234.5");
    clerk.click("End Edit/SAVE");
    clerk.expectWindow("");
    // The number was typed as bolt and is stored in capitals. The code Y and the location were
    // never typed; the form supplied them.
    expectFields(saved("BOLT"), {{"acode", "Y"}, {"loc", "NORTH"}, {"acost", 1234.5}});
    // The picker's target was not even created, so saving a new item does not pick it.
    EXPECT_FALSE(workspace.has("materialb6"));
}

// The size comes from dividing by the scale: 1366 / 1.5 is 910 when rounded down, and 768 / 1.5 is
// 512, of which 480 are used here.
TEST_F(ItemFormTest, AtOneAndAHalfTimesTheSizeThePickerAndTheFormFitAScreenOf1366By768) {
    // The main window's room at that scale.
    clerk.run([this] { application.desktop().resize(910, 480); });
    // If an edge is cut off, the visible part is smaller than the widget's own rectangle.
    const auto whole = [](const QWidget& widget) {
        return widget.visibleRegion().boundingRect() == widget.rect();
    };
    openPicker("getmatgp", "materialb6");
    for (const QPushButton* button : clerk.form().findChildren<QPushButton*>())
        EXPECT_TRUE(whole(*button)) << button->text().toStdString();
    clerk.click("Add NEW Inventory Item");
    clerk.expectWindow("RAW3");
    const QScrollArea& body = *clerk.form().findChild<QScrollArea*>();
    // Only sideways scrolling is ruled out; the form may still scroll up and down.
    EXPECT_FALSE(body.horizontalScrollBar()->isVisible());
    for (const QLabel* label : clerk.form().findChildren<QLabel*>()) {
        // Hidden labels and those outside the scrolling part have no meaningful position in it.
        if (label->isVisible() && body.isAncestorOf(label)) {
            EXPECT_GE(label->mapTo(&body, QPoint()).x(), 0) << label->text().toStdString();
        }
    }
}

TEST_F(ItemFormTest, PopupsWriteIntoTheBufferAndLeaveThePickersTargetAlone) {
    office::addWorkTables();
    // Comes after the work tables are added, so that the vendor list exists while the category
    // list has nothing to open.
    removeTable("rawcat");
    edit("GR-BOX");
    clerk.clickBox("rawpop.catagory");
    clerk.press("F5");
    clerk.expectMessage("Inventory Category File not found");
    clerk.clickBox("rawpop.supnum");
    clerk.press("F5");
    clerk.expectWindow(catalog.pickers().at("getvend").caption);
    clerk.doubleClickRow("CORVANE STONE");
    EXPECT_EQ(clerk.shown("rawpop.supname"), "CORVANE STONE");
    clerk.press("Esc");
    clerk.expectWindow("RAW3");
    clerk.click("End Edit/REVERT");
    // The vendor chosen above changed only the buffer, and REVERT dropped it.
    EXPECT_EQ(saved("GR-BOX").number("supnum"), 1001);

    clerk.expectWindow("Select Materials");
    clerk.press("Enter");
    // The vendor popup had a target of its own in between, yet the picker still fills the one it
    // was opened for.
    EXPECT_EQ(workspace.text("materialb6"), "GR-BOX");
}

TEST_F(ItemFormTest, AnItemThatTheListHasAtThatLocationIsRefused) {
    edit("NORTH");
    // Number and location are checked together: the clash arises from the move to YARD, and the
    // cursor stays in the box that caused it.
    clerk.fill("rawpop.loc", "YARD");
    clerk.expectMessage("Item already exists");
    EXPECT_EQ(clerk.activeSource(), "rawpop.loc");
    // Going back to the old location removes the first clash, so that only the number is tested
    // next.
    clerk.fill("rawpop.loc", "NORTH");
    clerk.fill("rawpop.tagnum", "GR-PLANK"); // there, but inactive
    clerk.click("End Edit/REVERT");
    clerk.press("Esc");

    // A new item starts in this location, where the list already has GR-BOX.
    workspace.set("cfinvloc", "YARD");
    addItem();
    clerk.fill("rawpop.tagnum", "GR-BOX");
    clerk.expectMessage("Item already exists");
    // SAVE repeats the check, so ignoring the first message does not get a duplicate stored.
    clerk.click("End Edit/SAVE");
    clerk.expectMessage("Item already exists");
    EXPECT_EQ(clerk.activeSource(), "rawpop.tagnum");
}

TEST_F(ItemFormTest, AnItemMadeInactiveLeavesTheListAndCannotBePicked) {
    edit("GR-BOX");
    clerk.fill("rawpop.acode", "N");
    clerk.click("End Edit/SAVE");
    clerk.expectWindow("Select Materials");
    EXPECT_THAT(listed(), testing::Not(Contains("GR-BOX")));
    clerk.press("Enter");
    // Enter takes the row that the picker stands on, which is now the next active item.
    EXPECT_EQ(workspace.text("materialb6"), "GR-CABLE");
}

TEST_F(ItemFormTest, AMarkerRightAlignsTheItemNumber) {
    setMarker("rightj");
    addItem();
    clerk.fill("rawpop.tagnum", "abc");
    clerk.click("End Edit/SAVE");
    // The three letters are put in capitals and pushed to the right of an 18-character field,
    // behind 15 blanks.
    EXPECT_THAT(column("raw", "tagnum"), Contains(std::string(15, ' ') + "ABC"));
}

TEST_F(ItemFormTest, AVendorNumberFillsOnlyABlankNameFromEitherOpenVendorTable) {
    // Builds a vendor table and opens it under its alias, ordered by the number as text of width
    // 7. The number 8 is therefore found as seven blanks' width less one, then the digit.
    const auto openVendors = [&](const std::string& alias, int number, const char* name) {
        create({alias,
                {tables::numeric("number", 7, 0), tables::character("supnam", 40),
                 tables::character("hphone", 12), tables::character("account", 18)},
                {{"supnum", "STR(number,7)"}}},
               {{{"number", number}, {"supnam", name}, {"hphone", "555-555-0101"}, {"account", "A-1"}}});
        workspace.add(alias, table(alias, "supnum"));
    };
    openVendors("name", 7, "FIRST");
    openVendors("name2", 8, "SECOND");
    addItem();
    // Vendor 8 is only in the second table and fills the blank name. Vendor 7 is in the first, but
    // by then the name is taken, so SECOND stays.
    clerk.fill("rawpop.supnum", "8");
    clerk.fill("rawpop.supnum", "7");
    expectFields(workspace.cursor("rawpop"),
                 {{"supname", "SECOND"}, {"phone", "555-555-0101"}, {"code", "A-1"}});
}

TEST_F(ItemFormTest, ABlankMaintenanceCodeOffersItsListUnlessAMarkerForbids) {
    // The list comes up on entering the box, so the cursor is put elsewhere first.
    const auto enterCode = [&] {
        clerk.clickBox("rawpop.units");
        clerk.clickBox("rawpop.vcode");
    };
    edit("GR-BOX");
    clerk.clickBox("rawpop.vcode"); // there is no table of codes yet
    clerk.press("F5");
    clerk.expectMessage("Popup selection is not available for this field");

    office::addWorkTables();
    enterCode();
    clerk.expectWindow(catalog.pickers().at("getvcode").caption);
    clerk.press("Enter");
    EXPECT_NE(workspace.text("rawpop.vcode"), "");
    // The code is filled now, so entering the box again must leave the form in front.
    enterCode();
    clerk.expectWindow("RAW3");

    // Blanked again, or the missing list would prove nothing about the marker.
    workspace.set("rawpop.vcode", "");
    setMarker("nopopk");
    enterCode();
    clerk.expectWindow("RAW3");
}

TEST_F(ItemFormTest, ASaveThatFailsKeepsTheFormOpenAndTheLastSaveWins) {
    edit("GR-BOX");
    clerk.fill("rawpop.units", "MINE");
    // The other cursor writes after the form has filled its buffer, and then holds the lock that
    // makes the first SAVE fail.
    tables::Cursor other = saved("GR-BOX");
    other.set({{"units", "THEIR"}, {"qtyhand", 5}});
    ASSERT_TRUE(other.lock());
    clerk.click("End Edit/SAVE");
    clerk.expectBox("not saved");
    clerk.expectWindow("RAW3");

    other.unlock();
    clerk.click("End Edit/SAVE");
    clerk.expectWindow("Select Materials");
    // Both changes survive: MINE replaces THEIR in the field that the form changed, while the
    // quantity, untouched in the form, keeps the other's 5.
    expectFields(saved("GR-BOX"), {{"units", "MINE"}, {"qtyhand", 5}});
}

} // namespace
