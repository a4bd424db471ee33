/*
 * Drives the road form's history page with simulated keys and clicks, then compares the grid, the
 * open menu and the stored rdhist records with what is expected. Roads and rows are joined by
 * recnum: road 12 has the rows "first" and "second", road 5 has "other", and "stray" carries the
 * number 0. Tests on the page's own fixture start with the page already open, and the other two
 * reach it by keyboard. Focus carries over from one key to the next, so the order of the steps
 * matters.
 */
#include "platform/forms/form.hpp"
#include "roads/road_form_test.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class RoadHistoryTest : public RoadFormTest {
protected:
    RoadHistoryTest() { clerk.click("History"); }

    // Looked up at each call, because reopen() closes the form and a header found earlier goes
    // with it.
    QHeaderView& header() const { return *clerk.form().findChild<QTableView*>()->horizontalHeader(); }

    // Acts on the row that the preceding keys have left current, since Shift+F10 opens the menu at
    // the focused cell. choose("Add") picks "Add History Row".
    void choose(const std::string& bar) {
        clerk.press("Shift+F10");
        clerk.click(bar + " History Row");
    }

    // Ends on the history page of a newly built form, so what still holds there was kept outside
    // the form.
    void reopen() {
        clerk.click("Exit");
        open("vtroad");
        clerk.click("History");
    }
};

/// Whether the grid shows a mark of the highlight's colour.
bool showsMark(QTableView& grid) {
    const QImage shown = grid.viewport()->grab().toImage();
    // The comparison below is exact, so a shade blended from the highlight does not count as a
    // mark.
    const QRgb mark = grid.palette().color(QPalette::Highlight).rgb();
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == mark)
                return true;
    return false;
}

// The third road is stored with number 0 and gets 41 when editing starts. No history row has that
// number, so the grid is empty, yet it must take the focus, name its first column as the active
// source and offer to add a row.
TEST_F(RoadFormTest, TheHistoryPageBeginsAtItsGridWithTheFocusShownThoughItIsEmpty) {
    clerk.click("Next");
    clerk.click("Next");
    clerk.press("Ctrl+E");
    clerk.press("Ctrl+Tab");
    auto& grid = *clerk.form().findChild<QTableView*>();
    EXPECT_THAT(clerk.rows(), IsEmpty());
    EXPECT_EQ(clerk.activeSource(), "rdhist.date");
    EXPECT_TRUE(showsMark(grid));
    clerk.press("Shift+F10");
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->actions().front()->text(), "&Add History Row");
    clerk.press("Escape");

    // The mark has to follow the focus out of the grid and back, or a clerk could not tell where
    // an empty grid has it.
    clerk.press("Tab");
    EXPECT_FALSE(showsMark(grid));
    clerk.press("Shift+Tab");
    EXPECT_EQ(clerk.activeSource(), "rdhist.date");
    EXPECT_TRUE(showsMark(grid));
}

/// The texts of the menu that is open, which must lie under the focused cell or box.
std::vector<std::string> menuUnderFocus() {
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // No menu gives an empty list, so a caller has to compare with a list that is known to have
    // entries.
    if (!menu)
        return {};
    const QWidget* focused = QApplication::focusWidget();
    // Both rectangles are in screen coordinates, because a popup's geometry is too. For a grid the
    // current cell replaces the whole widget.
    QRect under(focused->mapToGlobal(QPoint()), focused->size());
    if (const auto* grid = qobject_cast<const QTableView*>(focused)) {
        const QRect cell = grid->visualRect(grid->currentIndex());
        // Cells are placed relative to the viewport, so the second row starts exactly one row
        // height down.
        EXPECT_EQ(cell.y(), grid->rowHeight(0)) << "the second row";
        under = QRect(grid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    // QRect counts its bottom as the last row of pixels inside it: a cell at y 100 with height 20
    // has its bottom at 119, and the menu starts there.
    EXPECT_EQ(menu->geometry().topLeft(), under.bottomLeft());
    std::vector<std::string> texts;
    for (const QAction* action : menu->actions())
        texts.push_back(action->text().toStdString());
    return texts;
}

TEST_F(RoadFormTest, TheMenuKeyAndShiftF10OpenWhatARightClickOpensUnderTheFocusedCellOrBox) {
    add("rdclass", {{"class", "Local"}});
    // The mouse rests far from the cell or box.
    QCursor::setPos(5, 5);
    clerk.click("Edit");
    // Starting from the route box makes Ctrl+Tab enter the history grid afresh on each pass. Down
    // and Right then lead to the second row, away from the corner where a menu placed by the grid
    // alone would also fit.
    const auto history = [this] {
        clerk.click("Road Section");
        clerk.clickBox("rdmast.route");
        clerk.press("Ctrl+Tab Down Right");
    };
    const auto onRoadSection = [this](const std::string& box) {
        clerk.click("Road Section");
        clerk.clickBox(box);
    };
    // The entries that a real right click gives on an edit box are the yardstick for both keys.
    std::vector<std::string> edits;
    clerk.rightClickBox("rdmast.roaddir");
    if (const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        for (const QAction* action : menu->actions())
            edits.push_back(action->text().toStdString());
    clerk.press("Escape");
    // Without this check, a box that opens no menu at all would match the empty list from
    // menuUnderFocus().
    ASSERT_FALSE(edits.empty());

    for (const char* key : {"Shift+F10", "Menu"}) {
        SCOPED_TRACE(key);
        history();
        clerk.press(key);
        EXPECT_THAT(menuUnderFocus(),
                    ElementsAre("&Add History Row", "&Remove History Row", "&Duplicate History Row"));
        clerk.press("Escape");

        onRoadSection("rdmast.roaddir");
        clerk.press(key);
        EXPECT_EQ(menuUnderFocus(), edits);
        clerk.press("Escape");

        // A box whose right click picks, picks.
        onRoadSection("rdmast.class");
        clerk.press(key);
        clerk.expectWindow("Select Road Class");
        clerk.press("Escape");
        clerk.expectWindow("VTROAD");
    }
}

// PgDown in the grid moves to road 5, and Next to the road numbered 0. The row "stray" has the
// number 0 too, but a road without a number must not claim it.
TEST_F(RoadHistoryTest, EachRoadShowsItsOwnRowsAndOneWithoutANumberNone) {
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("first"), HasSubstr("second")));
    clerk.clickRow("first");
    clerk.press("PgDown");
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("other")));
    clerk.click("Next");
    EXPECT_THAT(clerk.rows(), IsEmpty());
}

// Outside editing, a right click opens no menu. Once editing, the text goes to the third column of
// the first row, although the second row was the one clicked before.
TEST_F(RoadHistoryTest, TheGridChangesOnlyWhileEditingAndRevertsWithItsRoad) {
    clerk.rightClickRow("second");
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

    clerk.click("Edit");
    clerk.press("Right Right");
    clerk.type("typed");
    clerk.press("Enter");
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("typed"), HasSubstr("second")));
    clerk.click("Revert");
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("first"), HasSubstr("second")));
}

// A history row needs its road's number, so adding one also stores the road C7, which is still
// unsaved. Duplicating then stores the typed 250 first, which is why both rows show it and both
// carry the number 41.
TEST_F(RoadHistoryTest, ANewRoadIsSavedWithItsFirstRow) {
    clerk.press("Ctrl+N");
    clerk.type("C7");
    clerk.press("Ctrl+Tab");
    choose("Add");
    clerk.press("Right");
    clerk.type("250");
    choose("Duplicate");

    EXPECT_THAT(clerk.rows(), ElementsAre("05/17/2011|250||||", "05/17/2011|250||||"));
    EXPECT_THAT(column("rdmast", "route"), ElementsAre("B12", "B", "A", "C7"));
    EXPECT_THAT(column("rdhist", "recnum"), ElementsAre("12", "5", "0", "12", "41", "41"));
    // Saving along the way does not end the editing.
    EXPECT_TRUE(clerk.isEnabled("Save"));
}

// The typed text is stored whatever the answer is. "No" comes first, so that the row is still
// there for "Yes" to remove.
TEST_F(RoadHistoryTest, RemovingAsksAndSavesWhatIsPendingEitherWay) {
    clerk.click("Edit");
    clerk.press("Right Right");
    clerk.type("typed");
    for (const char* answer : {"No", "Yes"}) {
        clerk.rightClickRow("second");
        clerk.click("Remove History Row");
        clerk.expectBox("Are you sure you want to delete this record?", answer);
        EXPECT_EQ(column("rdhist", "accident").front(), "typed");
    }
    EXPECT_THAT(column("rdhist", "accident"), ElementsAre("typed", "other", "stray"));
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("typed")));
}

// The lock makes the first attempt fail, and it ends with the inner block. The second attempt must
// add a single copy, so the failed one may leave nothing behind, and the copy holds "typed", the
// text that was pending.
TEST_F(RoadHistoryTest, AChoiceThatCannotBeSavedIsMadeOnceWhenTriedAgain) {
    clerk.click("Edit");
    clerk.press("Right Right");
    clerk.type("typed");
    {
        tables::Cursor held = table("rdhist");
        ASSERT_TRUE(held.lock());
        choose("Duplicate");
        clerk.expectBox("locked by another user");
    }
    choose("Duplicate");
    EXPECT_THAT(column("rdhist", "accident"), ElementsAre("typed", "other", "stray", "second", "typed"));
}

// The column with index 3 is dragged to the front, which puts column 0 second. The keys must
// follow what is seen: F5 on column 0 finds no popup, while Left reaches the moved column, where
// F6 offers employees for the inspector.
TEST_F(RoadHistoryTest, MovedColumnsOutlastTheFormAndPopupsGoByTheColumnSeen) {
    offer("getemp", "JD");
    header().moveSection(3, 0);
    header().resizeSection(1, 222);
    reopen();
    EXPECT_EQ(header().logicalIndex(0), 3);
    EXPECT_EQ(header().sectionSize(1), 222);

    clerk.click("Edit");
    clerk.press("F5");
    clerk.expectMessage("Popup selection is not available for this field");
    clerk.press("Left F6");
    clerk.expectWindow("Select Employee");
    clerk.press("Enter");
    clerk.click("Save");
    EXPECT_THAT(column("rdhist", "inspector"), ElementsAre("JD", "", "", ""));
}

TEST_F(RoadHistoryTest, ADamagedLayoutGivesTheStartingOne) {
    // Rewrites one variable and leaves the rest of the saved layout as it is, so that the load has
    // a single value to object to. The inner function copies the name and value because it runs
    // after this call has returned.
    const auto withVariable = [](const char* name, const tables::Value& value) {
        return [=] {
            tables::Variables layout;
            layout.restore("ROADGRID.mem");
            layout.set(name, value);
            layout.save("ROADGRID.mem");
        };
    };
    for (const std::function<void()>& damage : std::vector<std::function<void()>>{
             [] { support::writeFile("ROADGRID.mem", "not a variable file"); },
             [] { support::writeFile("ROADGRID.mem"); },
             withVariable("rdgrido6", 1),
             withVariable("rdgridw2", -4),
             withVariable("rdgridw2", "wide"),
         }) {
        // Column 3 is put in front on each pass, so finding column 0 there afterwards proves that
        // the layout was reset. The damage has to come between leaving the page and returning to
        // it.
        header().moveSection(3, 0);
        clerk.click("GPS");
        damage();
        clerk.click("History");
        EXPECT_EQ(header().logicalIndex(0), 0);
    }
}

} // namespace
