/*
 * Opens browse() on a table of 500 parts and works it with the keys, clicks and wheel of a
 * simulated operator. The window and the tests share the cursor parts, so a test reads the
 * highlighted row from the cursor and the displayed cells from clerk.rows(). What browse() returns
 * reaches end only when the window closes.
 */
#include "platform/forms/form.hpp"
#include "platform/forms/grid/browse_window.hpp"
#include "support/files/folder.hpp"
#include "support/operator/operator.hpp"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QWheelEvent>

#include <gmock/gmock.h>

using namespace forms;

namespace {

class BrowseTest : public testing::Test {
protected:
    static tables::Cursor makeTable() {
        tables::createTable(
            "parts.dbf", {tables::character("name", 8), tables::numeric("cost", 7, 2), tables::memo("notes")},
            {{"name", "name"}});
        tables::Cursor cursor("parts.dbf");
        int count = 500;
        // Rows go in from P1500 down to P1001, so the order of the records is the reverse of the
        // name order. In name order the cost equals the position counted from 1, which is how the
        // tests tell where the cursor stands. At count 0 the callback returns false and the
        // filling ends.
        tables::appendAll(cursor, [&](tables::Row& row) {
            row = {{"name", "P" + std::to_string(1000 + count)}, {"cost", count}};
            return count-- > 0;
        });
        cursor.setOrder("name");
        cursor.goTop();
        cursor.setBuffered(true);
        return cursor;
    }

    void show(const BrowseOptions& options) {
        // The options are copied into the lambda because browse() goes on running after show() has
        // returned.
        clerk.run([this, options] { end = browse(desktop, workspace, "parts", options); });
        clerk.expectWindow("Parts");
    }

    // Comes first so that it exists before parts is initialised, which creates parts.dbf, and
    // outlives the cursor on that file.
    support::TemporaryFolder folder;
    tables::Variables settings;
    tables::Workspace workspace{settings};
    tables::Cursor& parts = workspace.add("parts", makeTable());
    BrowseEnd end = BrowseEnd::Chosen;
    Desktop desktop;
    support::Operator clerk{desktop};
};

TEST_F(BrowseTest, HoldsOnlyTheRowsInViewAndKeepsTheCursorOnTheHighlightedOne) {
    show({.layout = "parts"});
    const std::size_t page = clerk.rows().size();
    EXPECT_LT(page, 40U);

    // Up has no effect on the first row, PgDown moves a whole page to row page + 1, and Down adds
    // one more.
    clerk.press("Up PgDown Down");
    EXPECT_EQ(parts.number("cost"), page + 2);
    clerk.press("End Down");
    EXPECT_EQ(clerk.rows().size(), page);
    EXPECT_EQ(clerk.rows().back(), "P1500|500.00|");
    EXPECT_EQ(parts.number("cost"), 500);
    // The search ignores case and stops at the first name that begins with the text, here P1250.
    clerk.type("p125");
    EXPECT_EQ(parts.number("cost"), 250);
    clerk.doubleClickRow("P1249");
    clerk.expectWindow("");
    EXPECT_EQ(parts.number("cost"), 249);
    EXPECT_FALSE(parts.hasPendingChanges());
}

TEST_F(BrowseTest, EditsAndDeletesThroughTheCursorsBuffer) {
    show({.layout = "parts", .mayEdit = true, .mayDelete = true, .fixedField = "name"});
    EXPECT_EQ(
        clerk.form().findChild<QLabel*>("note")->text(),
        "Enter shows the record. Type, or press F2, to change a cell; the Name column cannot be changed.");
    clerk.type("not taken");
    clerk.press("Right");
    clerk.type("9.5");
    clerk.press("Tab");
    clerk.type("one");
    clerk.press("Shift+Enter");
    clerk.type("two");
    clerk.press("Enter");
    EXPECT_EQ(parts.text("notes"), "one\r\ntwo");
    // Typing opens the notes cell of P1002; the first Esc drops that text without closing the
    // window, and Ctrl+Del then removes the row, so P1003 moves up to second place. The changes
    // are still pending after the window closes.
    clerk.press("Down");
    clerk.type("dropped");
    clerk.press("Esc Ctrl+Del");
    clerk.expectBox("delete this record", "Yes");
    EXPECT_EQ(clerk.rows()[0], "P1001|9.50|one two");
    EXPECT_EQ(clerk.rows()[1], "P1003|3.00|");
    clerk.press("Esc");
    EXPECT_EQ(end, BrowseEnd::Escaped);
    EXPECT_TRUE(parts.hasPendingChanges());
}

TEST_F(BrowseTest, AChordTypesNothingIntoACellAMemoOrTheSearch) {
    show({.layout = "parts", .mayEdit = true, .fixedField = "name"});
    clerk.press("Right Alt+X Meta+X F2 Alt+X Meta+X Enter");
    clerk.press("F2 Alt+Q Meta+Q Enter");
    EXPECT_EQ(clerk.rows()[0], "P1001|1.00|");
    EXPECT_FALSE(parts.hasPendingChanges());
    clerk.press("Esc");

    show({.layout = "parts"});
    // Had either chord entered its letter, the search text would no longer be "p125" and P1250
    // would not be found.
    clerk.press("Meta+P Alt+P");
    clerk.type("p125");
    EXPECT_EQ(parts.number("cost"), 250);
}

TEST_F(BrowseTest, KeepsItsLayoutByName) {
    const auto header = [this] { return clerk.form().findChild<QTableView*>()->horizontalHeader(); };
    show({.layout = "moved"});
    clerk.run([&] { header()->moveSection(0, 1); });
    clerk.press("Esc");
    show({.layout = "other"});
    EXPECT_EQ(header()->visualIndex(0), 0);
    clerk.press("Esc");
    show({.layout = "moved"});
    EXPECT_EQ(header()->visualIndex(0), 1);
}

TEST_F(BrowseTest, TheWheelMovesNothingWhileAMessageWaits) {
    show({.layout = "parts"});
    QWidget* rows = clerk.form().findChild<QTableView*>()->viewport();
    clerk.run([&] { desktop.tell("Wait"); });
    clerk.expectAnything();
    clerk.run([&] {
        QWheelEvent wheel({}, {}, {}, {0, -120}, {}, {}, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(rows, &wheel);
    });
    clerk.expectMessage("Wait");
    EXPECT_EQ(parts.number("cost"), 1);
}

TEST_F(BrowseTest, ARowThatAnotherUserHasDeletedTakesNoTyping) {
    show({.layout = "parts", .mayEdit = true});
    // A second cursor on the same file plays the other user. It deletes P1002 after the window has
    // listed it, so the row is still there to be clicked and the deletion comes to light on
    // typing.
    tables::Cursor other("parts.dbf");
    other.setOrder("name");
    ASSERT_TRUE(other.seek("P1002"));
    other.remove();

    clerk.clickRow("P1002");
    clerk.type("x");
    clerk.expectMessage("This record has been deleted by another user");
    EXPECT_EQ(clerk.rows()[1], "P1003|3.00|");
    EXPECT_FALSE(parts.hasPendingChanges());
}

} // namespace
