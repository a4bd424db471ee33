/*
 * Drives the guardrail form as a clerk would, by keys, clicks and typed text, and compares what
 * the boxes show with what the tables hold. The fixture stores two road sections and two
 * guardrails before it opens the form, so the record counts and first or last rows in the tests
 * rest on that start. Several tests pass through the road editor, which opens over the form for an
 * unknown section and whose save or revert also acts on the guardrail. Others change a table
 * behind the open form to play a second user, or measure widgets at small window sizes.
 */
#include "guardrail_test.hpp"
#include "platform/forms/desktop/message_window.hpp"
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/text.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QStyleOptionGroupBox>
#include <QTabBar>

using testing::ElementsAre;

namespace guardrail {
namespace {

// Shared by the tests that agree to the question and the one that declines it.
constexpr auto notFound = "Road Section not found - Press Y to ADD";

class GuardrailFormTest : public GuardrailTest {
protected:
    // Section 0200 is stored before 0100, so a lookup by route that answers 0100 follows the order
    // of the codes and not that of the records. The differing start, Mill or Creek, tells which
    // section was taken.
    GuardrailFormTest() {
        for (const auto& [code, from] : {std::pair{"CR12   0200", "Mill"}, {"CR12   0100", "Creek"}})
            add("rdmast", {{"route", "CR12"},
                           {"loccode", code},
                           {"roadname", "Elm"},
                           {"twp", "ASH"},
                           {"fromloc", from},
                           {"toloc", "Pike"},
                           {"beglog", 1},
                           {"endlog", 2.5}});
        addNumbered({"first", "second"});
        open("guard");
    }

    // The order of these boxes is the order of the parts in the expected strings, from township to
    // ending log.
    std::string location() const {
        return shown({"unit", "route_no", "road_name", "loccode", "fromloc", "toloc", "log_point", "endlog"});
    }

    /// Types an unknown section, agrees to add it, and is then in the road editor.
    void addSection() {
        // The name goes in before the code, since leaving the code box raises the question. The
        // caller has to end the road editor, with either its SAVE or its REVERT.
        clerk.fill("guard.road_name", "Oak");
        clerk.fill("guard.loccode", "TR58   0100");
        clerk.expectMessage(notFound, "Y");
        clerk.expectWindow("VTROADA");
    }
};

// A walk that meets damage says what mends it, as the findings do.
TEST_F(GuardrailFormTest, AMemoOutsideItsFileIsShownWithWhatMendsIt) {
    // The form is closed while the file is rewritten and opened again afterwards, so that it meets
    // the damage on a fresh walk.
    clerk.click("Exit");
    add("guard", {{"guard_no", "third"}, {"notes", "Bent"}});
    std::string table = support::readFile("DATA/guard.dbf");
    // A DBF header keeps its own length in bytes 8 and 9 and the length of a record in bytes 10
    // and 11.
    const std::size_t start = tables::littleEndian(table, 8, 2);
    const std::size_t length = tables::littleEndian(table, 10, 2);
    // The pointer of the third record's notes, in the header's field order, moved far past the memo file's
    // end.
    std::size_t offset = 1;
    // Field descriptors take 32 bytes each and follow the 32 bytes of the main header. The offset
    // starts at 1 because a record begins with its deletion mark.
    std::size_t field = 32;
    // The comparison includes the zero byte after the name, so a longer name that merely begins
    // with "notes" does not match. Byte 16 of a descriptor is the field's width, and the widths
    // passed over add up to the field's place in the record.
    for (; tables::lower(table.substr(field, 6)) != std::string("notes\0", 6); field += 32)
        offset += static_cast<unsigned char>(table[field + 16]);
    const std::size_t width = static_cast<unsigned char>(table[field + 16]);
    // Two whole records are skipped to reach the third.
    const std::size_t at = start + 2 * length + offset;
    // A memo pointer of four bytes is binary; a wider one is text, set to the right. A width of 10
    // gets four blanks and then the six digits, so the record keeps its length.
    if (width == 4)
        tables::putLittleEndian(table, at, 4, 999999);
    else
        table.replace(at, width, std::string(width - 6, ' ') + "999999");
    support::writeFile("DATA/guard.dbf", table);

    open("guard");
    clerk.click("Last");
    clerk.expectBox(
        "The file DATA/guard.dbf is damaged: record 3 points past the end of the memos. Restoring the table's "
        "files together from one copy, then System > Index Data Files, mends this.");
    clerk.click("Exit");
}

TEST_F(GuardrailFormTest, TheFocusIsMarkedFromTheMomentTheFormOpens) {
    QTabBar& tabs = *clerk.form().findChild<QTabBar*>();
    ASSERT_TRUE(tabs.hasFocus());
    // Grabbed while the tabs hold the focus and compared with a second grab after Tab has moved it
    // on. Equal pictures would mean that the focus is not drawn.
    const QImage focused = tabs.grab().toImage();
    clerk.press("Tab");
    ASSERT_THAT(clerk.activeSource(), testing::StartsWith("guard.")); // the first box, whichever it is
    EXPECT_NE(tabs.grab().toImage(), focused);
}

TEST_F(GuardrailFormTest, ARunIsAddedFromThePopupsNumberedAndSaved) {
    // F10 is pressed before any edit has begun, and the Ctrl+N after it must still start the add
    // in the township box, as the status text shows.
    clerk.press("F10");
    clerk.press("Ctrl+N");
    EXPECT_EQ(clerk.status(), "Press F10 for Popup of Valid Townships");
    clerk.clickBox("guard.loccode");
    clerk.press("F10");
    clerk.expectWindow("Select Road Section");
    clerk.doubleClickRow("CR12   0200");
    clerk.fill("guard.begfeet", "1500");
    clerk.fill("guard.endfeet", "250.5");
    clerk.fill("guard.etrans", "25");
    // The length is end minus beginning and keeps its sign: 250.5 - 1500 = -1249.50. The
    // transitions add up although just one of them was typed.
    EXPECT_EQ(clerk.shown("totfeet") + " " + clerk.shown("tottrans"), "-1,249.50 25.00");
    clerk.fill("guard.cond", "Fair");
    clerk.press("F10");
    clerk.expectMessage("Popup selection is not available for this field");
    clerk.clickBox("guard.guard_no");
    clerk.press("F10 Ctrl+S");
    EXPECT_EQ(saved({"guard_no", "road_name", "loccode", "cond"}).back(), "000001|Elm|CR12   0200|Fair");

    // The totals are not stored with the others' boxes but follow the record shown, so moving to a
    // record without footage must clear the -1,249.50.
    clerk.click("First");
    EXPECT_EQ(clerk.shown("totfeet"), "0.00");
}

TEST_F(GuardrailFormTest, TheMenuKeyOnALookUpBoxOpensItsListAndElsewhereTheBoxsMenu) {
    // Kept so that the step after Escape can prove that the list has closed and the form itself is
    // active again.
    const std::string title = clerk.form().windowTitle().toStdString();
    clerk.press("Ctrl+N");
    for (const char* key : {"Shift+F10", "Menu"}) {
        SCOPED_TRACE(key);
        clerk.clickBox("guard.unit");
        clerk.press(key);
        clerk.expectWindow("Select Township");
        clerk.press("Escape");
        clerk.expectWindow(title);

        // Guardrail Number invites F10 too, which assigns the next number: its menu is its own.
        for (const char* box : {"guard.railtype", "guard.guard_no"}) {
            SCOPED_TRACE(box);
            clerk.clickBox(box);
            clerk.press(key);
            EXPECT_NE(qobject_cast<QMenu*>(QApplication::activePopupWidget()), nullptr);
            clerk.press("Escape");
        }
    }
    // Had either key been taken for F10 in the number box, a number would stand here.
    EXPECT_EQ(clerk.shown("guard.guard_no"), "");
}

TEST_F(GuardrailFormTest, TheRoadMasterFillsTheLocation) {
    struct Case {
        std::string owner;
        std::vector<std::pair<std::string, std::string>> typed;
        std::string location;
    };
    // An owner whose name holds "Tepra" in that spelling gets township, route and road name but no
    // limits or logs; "TEPRA" in capitals gets the full fill. A box that the clerk has filled is
    // not overwritten: a typed road name stops the lookup altogether, while a typed beginning
    // still lets township and name in. CR1 finds nothing, although CR12 begins with it, so routes
    // are compared whole.
    for (const auto& [owner, typed, expected] : std::vector<Case>{
             {"Ours", {{"loccode", "CR12   0200"}}, "ASH|CR12|Elm|CR12   0200|Mill|Pike|1.0000|2.5000"},
             {"Tepra County", {{"loccode", "CR12   0200"}}, "ASH|CR12|Elm|CR12   0200|||0.0000|0.0000"},
             {"Ours",
              {{"road_name", "Own"}, {"route_no", "CR12"}, {"loccode", "CR12   0200"}},
              "|CR12|Own|CR12   0200|||0.0000|0.0000"},
             {"TEPRA", {{"route_no", "CR12"}}, "ASH|CR12|Elm|CR12   0100|Creek|Pike|1.0000|2.5000"},
             {"Tepra", {{"route_no", "CR12"}}, "ASH|CR12|Elm||||0.0000|0.0000"},
             {"Ours", {{"fromloc", "Own"}, {"route_no", "CR12"}}, "ASH|CR12|Elm||Own||0.0000|0.0000"},
             {"Ours", {{"unit", "OWN"}, {"route_no", "CR1"}}, "OWN|CR1|||||0.0000|0.0000"},
         }) {
        // The owner is set before Add, and Revert ends each case, so that no typed value reaches
        // the next one.
        application.settings().set("cfcompany", owner);
        clerk.click("Add");
        for (const auto& [field, text] : typed)
            clerk.fill("guard." + field, text);
        EXPECT_EQ(location(), expected);
        clerk.click("Revert");
    }
}

// The text is typed without leaving the box, so the lookup has not yet run when the save begins.
// Both ways of saving must first finish the box; otherwise the record would be stored without its
// road name and beginning.
TEST_F(GuardrailFormTest, SaveFromWithinABoxStoresWhatItsLookupFills) {
    for (const auto& [box, text, from] :
         {std::tuple{"guard.route_no", "CR12", "Creek"}, {"guard.loccode", "CR12   0200", "Mill"}})
        for (const bool byMouse : {true, false}) {
            clerk.click("Add");
            clerk.clickBox(box);
            clerk.type(text);
            byMouse ? clerk.click("Save") : clerk.press("Ctrl+S");
            EXPECT_FALSE(clerk.form().editable());
            EXPECT_EQ(saved({"road_name", "fromloc"}).back(), std::string("Elm|") + from);
        }
    // Two guardrails from the fixture and four added here, two boxes times two ways of saving.
    EXPECT_EQ(table("guard").recordCount(), 6u);
}

TEST_F(GuardrailFormTest, AnUnknownSectionThatIsNotAddedStaysTypedAndIsAskedAboutOnce) {
    clerk.click("Edit");
    clerk.fill("guard.loccode", "CR12");
    clerk.expectMessage(notFound, "N");
    // The focus leaves the code box and passes through it again before the save. A second question
    // at either point would be unexpected.
    clerk.press("Shift+Tab Tab Ctrl+S");
    // The declined code is stored as typed and fills no route, although CR12 is a known route.
    EXPECT_THAT(saved({"loccode", "route_no"}), ElementsAre("CR12|", "|"));
    EXPECT_EQ(table("rdmast").recordCount(), 2u);
}

TEST_F(GuardrailFormTest, TheRoadEditorsSaveCommitsBothRecordsAndRevertStaysOnTheNewGuardrail) {
    clerk.click("Add");
    clerk.fill("guard.log_point", "7");
    addSection();
    clerk.fill("rdmast.twp", "BIR");
    clerk.fill("rdmast.fromloc", "Ford");
    clerk.fill("rdmast.beglog", "3");
    // A record appended during the add makes the new guardrail no longer the last one by the time
    // Revert runs, so going to the last record would show the wrong one.
    addNumbered({"another user's"});
    clerk.click("End Edit/SAVE");

    // The typed log point 7 holds against the section's beginning log of 3, while the empty boxes
    // take the section's township, route and beginning.
    EXPECT_EQ(location(), "BIR|TR58|Oak|TR58   0100|Ford||7.0000|0.0000");
    EXPECT_THAT(column("rdmast", "roadname"), ElementsAre("Elm", "Elm", "Oak"));
    clerk.click("Revert");
    // The commit stored the name, the code and the 7. Township, route and beginning were filled
    // into the boxes after it, so Revert takes them away while the section stays in the road
    // table.
    EXPECT_EQ(location(), "||Oak|TR58   0100|||7.0000|0.0000");
}

TEST_F(GuardrailFormTest, TheRoadEditorsRevertDropsTheGuardrailsChangesAndEndsAnAdd) {
    clerk.click("Next");
    // After an edit the form stays on the second record and remains editable; after an add there
    // is no record to stay on, and it shows the first.
    for (const auto& [start, stillEditing, number] :
         {std::tuple{"Edit", true, "second"}, {"Add", false, "first"}}) {
        clerk.click(start);
        addSection();
        clerk.click("End Edit/REVERT");
        EXPECT_EQ(shown({"road_name", "loccode", "guard_no"}), std::string("||") + number);
        EXPECT_EQ(clerk.form().editable(), stillEditing);
        // Ends the edit that the road editor left open, so that the next pass can start its add.
        if (stillEditing)
            clerk.click("Save");
    }
    EXPECT_THAT(saved({"guard_no", "road_name"}), ElementsAre("first|", "second|"));
    EXPECT_EQ(table("rdmast").recordCount(), 2u);
}

TEST_F(GuardrailFormTest, ACommitThatIsRefusedAfterTheRoadEditorLeavesBothRecordsForTheNextSave) {
    clerk.click("Edit");
    addSection();
    // Written to the table while the form is editing the same record, as another user would do it.
    table("guard").set("code", "THEIR");
    clerk.click("End Edit/SAVE");
    clerk.expectBox("changed by another user");
    // The section must not be stored when its guardrail is refused; both wait for the next save.
    EXPECT_EQ(table("rdmast").recordCount(), 2u);

    clerk.click("Save");
    clerk.expectBox("over those of the other user", "Yes");
    // THEIR survives the overwrite because the form writes the boxes changed in it, and the code
    // was not among them.
    EXPECT_EQ(saved({"route_no", "road_name", "code"}).front(), "TR58|Oak|THEIR");
    EXPECT_EQ(column("rdmast", "loccode").back(), "TR58   0100");
}

TEST_F(GuardrailFormTest, APictureIsChosenOnlyWhileEditingAndACancelledChoiceKeepsIt) {
    const std::string file = (folder.path() / "rail.png").string();
    support::writeFile(file);
    clerk.click("Pictures");
    EXPECT_FALSE(clerk.isEnabled("Select Picture 3 File"));
    clerk.click("Edit");
    // Edit moves to the township box on another page, so the picture page has to be chosen again.
    EXPECT_EQ(clerk.activeSource(), "guard.unit");
    clerk.click("Pictures");
    // The empty choice stands for a cancelled chooser and comes second, when there is a path to
    // lose.
    for (const std::string& choice : {file, std::string()}) {
        clerk.click("Select Picture 3 File");
        clerk.expectChooser(choice);
    }
    clerk.click("Save");
    EXPECT_EQ(saved({"picfile", "picfile3"}).front(), "|" + file);
}

// The given screen leaves 1067 by 667 units once divided by 1.5. Every visible control is mapped
// into the coordinates of the notice's parent and must not meet the rectangle of the notice.
TEST_F(GuardrailFormTest, ANoticeOnTheGpsPageHidesNoControlAndNoHeadingThoughTheFormFillsTheWindow) {
    // The main window's room at 150% on a screen of 1600 by 1000.
    clerk.run([this] { application.desktop().resize(1067, 667); });
    clerk.click("Edit");
    clerk.click("GPS");
    clerk.press("Alt+L");
    const QWidget& notice = application.desktop().messageWindow();
    ASSERT_THAT(notice.findChild<QLabel*>("messageText")->text().toStdString(),
                testing::StartsWith("GPS Receiver not communicating"));
    const QRect covered(notice.geometry());
    for (const QWidget* widget : clerk.form().findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        // For a control the whole rectangle must stay clear. For a group box that is just its
        // title, since the frame may run beneath the notice, and for a heading just the drawn
        // text, as the label can be far wider.
        QRect kept = widget->rect();
        if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            kept =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
        } else if (widget->objectName() == "heading") {
            const auto* heading = static_cast<const QLabel*>(widget);
            kept = heading->fontMetrics().boundingRect(heading->contentsRect(), int(heading->alignment()),
                                                       heading->text());
        } else if (!qobject_cast<const QLineEdit*>(widget) && !qobject_cast<const QAbstractButton*>(widget) &&
                   !qobject_cast<const QTabBar*>(widget) && widget->objectName() != "picture") {
            // Plain containers and other labels may be covered.
            continue;
        }
        const QRect place(widget->mapTo(notice.parentWidget(), kept.topLeft()), kept.size());
        EXPECT_FALSE(place.intersects(covered))
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    // Taken up after the measuring, for which the notice has to be on the screen.
    clerk.expectMessage(notice.findChild<QLabel*>("messageText")->text().toStdString());
}

TEST_F(GuardrailFormTest, ALongLateFailureEndsInAnEllipsisAndLeavesTheBoxsStatusTextItsRoom) {
    // The run of 100 letters makes the line too long for either width, and the end of the text
    // lets a cut show.
    const std::string failure =
        "The report was not printed on LATESTOP: " + std::string(100, 'x') + " the end.";
    const std::string status = "Press F10 for Popup of Valid Townships";
    clerk.press("Ctrl+N");
    clerk.clickBox("guard.unit");
    // The window's width on a screen of 800 pixels, at 100% and at 150%.
    for (const int width : {800, 533}) {
        SCOPED_TRACE(width);
        clerk.run([&] {
            application.desktop().resize(width, 500);
            application.desktop().sayLasting(failure);
        });
        // The status bar gets its new width from a later layout, so measuring at once could read
        // the old one.
        clerk.waitUntil([&] { return application.desktop().statusBar()->width() <= width; });
        const QStatusBar& bar = *application.desktop().statusBar();
        const auto* line = bar.findChild<QLabel*>("lastingMessage");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(clerk.status(), status);
        // The cut applies to the drawn line alone: the desktop and the tooltip keep the whole
        // text.
        EXPECT_EQ(application.desktop().lastingText().toStdString(), failure);
        EXPECT_EQ(line->toolTip().toStdString(), failure);
        EXPECT_TRUE(line->text().endsWith(QChar(0x2026))) << line->text().toStdString();
        // What the failure leaves free must hold the box's status text at its full drawn width.
        EXPECT_GE(bar.width() - line->width(),
                  bar.fontMetrics().horizontalAdvance(QString::fromStdString(status)));
    }
    // A text that fits is shown whole, with no ellipsis left from the one before.
    clerk.run([&] { application.desktop().sayLasting("Short."); });
    EXPECT_EQ(application.desktop().statusBar()->findChild<QLabel*>("lastingMessage")->text().toStdString(),
              "Short.");
}

} // namespace
} // namespace guardrail
