/*
 * Works the main menu as an operator would, over a catalog that holds just a small township form.
 * The menu bars act on whichever form or browse is active, so most tests open the towns first and
 * then check the record shown, the enabled bars or the table. Dialogs opened from a bar take the
 * focus, and what is typed next goes to them. Errors, favorites and macros are followed into the
 * places where they are kept.
 */
#include "program/whole_catalog.hpp"
#include "roads/tables.hpp"
#include "shell/forms/vtform.hpp"
#include "shell/framework/commands/about_box.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "shell/framework/own_pads.hpp"
#include "support/office/office_test.hpp"

#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// A small form on the township table with a text, a number and a notes field, enough to try
// sorting, filtering and editing.
class TownForm : public shell::vtform {
public:
    explicit TownForm(const shell::Call& call) : vtform(call, roads::townTable(), "Towns", "Towns") {
        setFields(forms::column(field("tname"), field("unit"), field("balance"), field("notes")));
    }

    void positioncursor() override { focusBox("town.tname"); }
};

class MenusTest : public support::OfficeTest {
protected:
    // Replaces the fixture's catalog, so vttown opens the form above. The rows are in neither name
    // nor balance order, which lets a test tell sorting from the order of entry. One name holds
    // both kinds of quote to try the filters.
    MenusTest() {
        catalog = {};
        catalog.add("vttown", shell::opens<TownForm>);
        add("town", {{"tname", "Cedar"}, {"balance", 30}});
        add("town", {{"tname", "Ash"}, {"balance", 10}, {"notes", "near the old mill"}});
        add("town", {{"tname", "O'Birch\""}, {"balance", 20}});
    }

    void openTowns() { clerk.menu({"Data Entry", "Township Master File Form"}); }
    std::string town() const { return clerk.shown("town.tname"); }

    std::vector<std::string> enabledBars() {
        std::vector<std::string> captions;
        for (const QAction* pad : application.desktop().menuBar()->actions()) {
            // The bars are refreshed when their pad is about to drop down, so the signal is sent
            // by hand before their state is read. Separators and bars that lead to a submenu are
            // left out.
            Q_EMIT pad->menu()->aboutToShow();
            for (const QAction* bar : pad->menu()->actions())
                if (bar->isEnabled() && !bar->isSeparator() && !bar->menu())
                    captions.push_back(bar->text().remove('&').toStdString());
        }
        return captions;
    }

    /// Opens a dialog by its bar, and types into its first box.
    void ask(const std::vector<std::string>& bar, const std::string& window, const std::string& text = {}) {
        clerk.menu(bar);
        clerk.expectWindow(window);
        clerk.type(text);
    }

    // The button decides whether the condition replaces the present filter or is added to it. The
    // dialog may stay open with a message, and the caller then goes on in it.
    void filter(const char* field, const char* comparison, const char* value, const char* button) {
        ask({"Go", "Set Filter..."}, "Set Filter");
        clerk.fill("field", field);
        clerk.fill("comparison", comparison);
        clerk.type(value);
        clerk.click(button);
    }

    std::vector<std::string> townsInView() {
        clerk.menu({"Go", "Top"});
        std::vector<std::string> names;
        // Next on the last record stays there, so the walk ends when the same name shows twice
        // running. This needs neighbouring records with different names, and it leaves the form on
        // the last record in view.
        for (; names.empty() || names.back() != town(); clerk.menu({"Go", "Next"}))
            names.push_back(town());
        return names;
    }
};

// Uses the program's full catalog, not the fixture's, so a bar that names an unregistered program
// fails here.
TEST(Menus, EveryProgramThatABarRunsIsInTheCatalog) {
    const shell::Catalog catalog = program::wholeCatalog();
    for (const std::string& name : shell::menuPrograms())
        EXPECT_TRUE(catalog.has(name)) << name;
}

TEST_F(MenusTest, ThePadsStandInTheirOrderAndDropDownByTheirKeys) {
    std::vector<std::string> pads;
    // One access key for each pad, from left to right. The number of pads collected so far is the
    // index of the pad expected next.
    for (const char key : std::string("FETGWADMRSH")) {
        clerk.press(std::string("Alt+") + key);
        const QMenuBar& bar = *application.desktop().menuBar();
        ASSERT_EQ(bar.activeAction(), bar.actions().value(qsizetype(pads.size()))) << key;
        pads.push_back(bar.activeAction()->text().remove('&').toStdString());
        // The first Esc closes the drop-down and the second gives the keyboard back.
        clerk.press("Esc Esc");
    }
    EXPECT_THAT(pads, ElementsAre("File", "Edit", "Tools", "Go", "Window", "Favorites", "Data Entry",
                                  "Maintenance", "Reports", "System", "Help"));
}

// After Esc closes a pad the menu bar holds the keyboard, and shows it: the pad's title stays highlighted.
TEST_F(MenusTest, TheMenuBarShowsThatItHoldsTheKeysUntilASecondEsc) {
    openTowns();
    QMenuBar& bar = *application.desktop().menuBar();
    const auto highlighted = [&bar](const char* caption) {
        for (QAction* pad : bar.actions())
            if (pad->text().remove('&') == caption) {
                // Takes one pixel near the left edge of the title and compares it with the bar's
                // plain background; any other colour counts as highlighted.
                const QImage title = bar.grab(bar.actionGeometry(pad)).toImage();
                return title.pixelColor(3, title.height() / 2) != bar.palette().window().color();
            }
        return false;
    };
    EXPECT_FALSE(highlighted("Edit"));

    clerk.press("Alt+E Esc");
    EXPECT_TRUE(highlighted("Edit"));
    clerk.press("Left");
    EXPECT_TRUE(highlighted("File"));
    EXPECT_FALSE(highlighted("Edit"));
    // The menu bar still holds the keyboard, so PgDown does not reach the form and Cedar stays.
    clerk.press("PgDown");
    EXPECT_EQ(town(), "Cedar");

    clerk.press("Esc");
    EXPECT_FALSE(highlighted("File"));
    clerk.press("PgDown");
    EXPECT_EQ(town(), "Ash");
}

TEST_F(MenusTest, BarsAreDimmedWhenTheyHaveNothingToActOn) {
    for (const char* bar : {"Close", "Save", "Revert", "Print...", "Top", "Paste", "User Login...", "Help"})
        EXPECT_THAT(enabledBars(), Not(Contains(bar)));
    openTowns();
    EXPECT_THAT(enabledBars(),
                IsSupersetOf({"Close", "Save", "Revert", "Print...", "Top", "System Variables"}));
    EXPECT_THAT(enabledBars(), Not(Contains("Paste")));

    clerk.click("Browse");
    clerk.expectWindow("Town");
    // The exact list shows that a browse offers movement, sorting and filtering, but not Save,
    // Revert or Print.
    EXPECT_THAT(enabledBars(),
                ElementsAre("Close", "Top", "Bottom", "Next", "Previous", "Go to...", "Locate...",
                            "Sort Ascending", "Sort Descending", "Set Filter..."));
    clerk.menu({"Go", "Bottom"});
    // Closing the browse returns to the form, which has followed it to the last record.
    clerk.press("Ctrl+F4");
    EXPECT_EQ(town(), "O'Birch\"");

    // While a record is being edited Paste becomes available, and moving to another record does
    // not.
    clerk.click("Edit");
    EXPECT_THAT(enabledBars(), Contains("Paste"));
    EXPECT_THAT(enabledBars(), Not(Contains("Top")));
}

TEST_F(MenusTest, ABarWithoutAnActionSaysSo) {
    shell::MenuBar menus(application.desktop());
    menus.addPad({.caption = "Spare", .bars = {{"Nothing"}}});
    clerk.menu({"Spare", "Nothing"});
    clerk.expectBox("Feature not available.");
}

TEST_F(MenusTest, TypingOutlastsMenusAndOtherFormsAndExitAsksAboutIt) {
    ask({"File", "New..."}, "New");
    clerk.press("End Down Down Down Down Enter");
    clerk.type("Dog");
    clerk.press("Alt+F Esc Esc");
    openTowns();
    // Goes back to the first form. Its entry and cursor position have survived, so typing wood
    // completes Dog to Dogwood.
    clerk.press("Ctrl+F1");
    clerk.type("wood");
    clerk.menu({"File", "Exit"});
    // Cancel calls off the exit and keeps the entry, which Save can then still write.
    clerk.expectBox("save your changes", "Cancel");
    clerk.menu({"File", "Save"});
    EXPECT_THAT(column("town", "tname"), Contains("Dogwood"));

    clerk.press("Ctrl+E");
    clerk.type("Elm");
    clerk.menu({"File", "Revert"});
    EXPECT_EQ(town(), "Dogwood");
    // Nothing is unsaved after the revert, so the desktop closes without a question.
    clerk.run([this] { application.desktop().close(); });
    clerk.expectWindow("");
}

TEST_F(MenusTest, GoSortsLocatesAndGoesToARecord) {
    openTowns();
    ask({"Go", "Sort Descending"}, "Sort Descending");
    clerk.press("Enter");
    EXPECT_THAT(townsInView(), ElementsAre("O'Birch\"", "Cedar", "Ash"));
    // The walk ended on Ash, the last in descending order, so Previous leads to Cedar.
    clerk.menu({"Go", "Previous"});
    EXPECT_EQ(town(), "Cedar");

    // MILL is found in the notes of Ash and birch in the middle of a name, so the search covers
    // more than the name, ignores case and matches parts of a text.
    for (const auto& [sought, found] : {std::pair("MILL", "Ash"), {"birch", "O'Birch\""}}) {
        ask({"Go", "Locate..."}, "Locate", sought);
        clerk.press("Enter");
        EXPECT_EQ(town(), found);
    }
    ask({"Go", "Locate..."}, "Locate", "oak");
    clerk.press("Enter");
    clerk.expectMessage("No record holds \"oak\"");
    EXPECT_EQ(town(), "O'Birch\"");

    // There are three records, so 4 is refused and the dialog stays open for another try. Number 2
    // is Ash by its place in the table; by the descending sort it would have been Cedar.
    ask({"Go", "Go to..."}, "Go to Record", "4");
    clerk.press("Enter");
    clerk.expectMessage("There is no such record to show");
    clerk.type("2");
    clerk.press("Enter");
    EXPECT_EQ(town(), "Ash");
}

TEST_F(MenusTest, AFilterTakesWhatIsTypedAsAValue) {
    openTowns();
    filter("balance", "is at least", "20", "Set Filter");
    EXPECT_THAT(townsInView(), ElementsAre("Cedar", "O'Birch\""));
    // Narrows the first filter: Cedar meets the balance condition but not the name.
    filter("tname", "begins with", "o'birch\"", "Add to Filter");
    EXPECT_THAT(townsInView(), ElementsAre("O'Birch\""));

    // Taken as part of the filter expression, this text would let every record pass. Taken as a
    // value it equals no name, so the dialog reports that nothing passes.
    filter("tname", "is", "\" .OR. .T. .OR. \"", "Set Filter");
    clerk.expectMessage("No record passes this filter");
    clerk.fill("field", "balance");
    // The same text is still in the value box, and it cannot be compared with a numeric field.
    clerk.click("Set Filter");
    clerk.expectMessage("That comparison or value does not suit the field balance");
    clerk.click("Show All");
    EXPECT_EQ(townsInView().size(), 3U);
}

TEST_F(MenusTest, TheEditBarsWorkOnTheActiveBoxWithinItsMask) {
    openTowns();
    clerk.click("Edit");
    // The name is selected on entering the box, so Cut takes Cedar and Paste later puts it at the
    // end of the notes.
    clerk.menu({"Edit", "Cut"});
    clerk.clickBox("town.notes");
    clerk.type("a cedar, a ");
    clerk.menu({"Edit", "Paste"});
    ask({"Edit", "Find..."}, "Find", "CEDAR");
    // Enter finds the first cedar and Ctrl+G the second. Clear therefore removes the pasted word,
    // and Undo brings it back.
    clerk.press("Enter Ctrl+G");
    clerk.menu({"Edit", "Clear"});
    EXPECT_EQ(clerk.shown("town.notes"), "a cedar, a ");
    clerk.menu({"Edit", "Undo"});

    const auto replaceAll = [this](const char* sought, const char* replacement) {
        ask({"Edit", "Replace..."}, "Replace", sought);
        clerk.fill("replacement", replacement);
        clerk.click("Replace All");
    };
    replaceAll("cedar", "red cedar");
    EXPECT_EQ(clerk.shown("town.notes"), "a red cedar, a red cedar");
    clerk.clickBox("town.unit");
    clerk.type("AB");
    // The result would be XYZB, which the box does not accept, so its text stays AB.
    replaceAll("A", "XYZ");
    EXPECT_EQ(clerk.shown("town.unit"), "AB");
}

TEST_F(MenusTest, AMacroPlaysKeysAndHotKeysAndCanBeKeptAsTheDefault) {
    ask({"Tools", "Macros...", "Record a macro"}, "Record a Macro");
    // The recorded keys open the towns from the Data Entry pad, add and save a record, and close
    // the form. Ctrl+F10 ends the recording.
    clerk.press("Enter Alt+D Down Down Down Down Enter Ctrl+N");
    clerk.type("A, b:c");
    clerk.press("Ctrl+S Ctrl+F4 Ctrl+F10");
    // The macro is saved before it is cleared. Shift+F2 then does nothing, and the count stays at
    // the one record made while recording.
    for (const char* bar : {"Save macros as default", "Clear macros"})
        clerk.menu({"Tools", "Macros...", bar});
    clerk.press("Shift+F2");
    EXPECT_EQ(std::ranges::count(column("town", "tname"), "A, b:c"), 1);

    clerk.menu({"Tools", "Macros...", "Restore default macros"});
    clerk.press("Shift+F2");
    // Playback may go on after the key press, so the test waits for the second record and then for
    // the macro to close its form.
    clerk.waitUntil([this] { return std::ranges::count(column("town", "tname"), "A, b:c") == 2; });
    clerk.waitUntil([this] { return !application.desktop().activeForm(); });
}

TEST_F(MenusTest, AFailureIsShownLoggedExportedAndPurged) {
    // The form opens its table from the data folder, so removing the file makes the next opening
    // fail with an error to log.
    std::filesystem::remove("DATA/town.dbf");
    openTowns();
    clerk.expectBox("town.dbf");
    ask({"Tools", "Error Logs", "Display Error Log"}, "Error Log");
    EXPECT_THAT(clerk.rows(), ElementsAre(HasSubstr("town.dbf")));
    clerk.press("Esc");

    clerk.menu({"Tools", "Error Logs", "Export Log"});
    clerk.expectChooser((folder.path() / "copy.txt").string());
    EXPECT_THAT(support::readFile("copy.txt"), HasSubstr("town.dbf"));
    clerk.menu({"Tools", "Error Logs", "Purge Log"});
    clerk.expectBox("Remove all entries", "Yes");
    EXPECT_FALSE(tables::fileExists(shell::errorLogFile));
}

TEST_F(MenusTest, FavoritesAndOptionsAreKeptForTheNextRun) {
    ask({"Favorites", "Add to Favorites..."}, "Add to Favorites");
    clerk.clickRow("Township Master File Form");
    clerk.click("Add");
    clerk.menu({"Favorites", "Township Master File Form"});
    clerk.expectWindow("Towns");
    ask({"Tools", "Options..."}, "Options");
    clerk.press("Alt+N Enter");
    // Writes the preferences out, so that the second application below can read them.
    application.desktop().preferences().sync();

    {
        shell::Application next(catalog);
        shell::app_application nextRun(next);
        nextRun.show();
        EXPECT_TRUE(next.desktop().findChild<QToolBar*>("Navigation")->isHidden());
        // Favorites is the sixth pad, index 5, and the added form is its last bar.
        EXPECT_EQ(next.desktop().menuBar()->actions()[5]->menu()->actions().back()->text(),
                  "Township Master File Form");
    }
    clerk.menu({"Favorites", "Clear Favorites"});
    clerk.expectBox("Clear the list", "Yes");
    // The cleared bar is gone from the pad, so the operator cannot choose it and throws.
    EXPECT_ANY_THROW(clerk.menu({"Favorites", "Township Master File Form"}));
}

TEST_F(MenusTest, TheAboutBoxShowsTheOwnerAndAHelpTopicByItsNumber) {
    using namespace tables;
    createTable("Riviviza.DBF", {numeric("helpid", 10, 0), character("topic", 70), memo("details")});
    for (const int topic : {1, 7})
        Cursor("Riviviza.DBF").append({{"helpid", topic}, {"details", "Text " + std::to_string(topic)}});

    ask({"Help", "About Plorvin 9.0 by Vantreo, Inc...."}, "About Plorvin 9.0 by Vantreo, Inc.");
    EXPECT_EQ(clerk.shown("cfcompany"), "County Engineer");
    // The cast throws if the active form is not the about box. The topic is asked for by its
    // helpid, so 7 must show its own text and not that of the first record.
    clerk.run([this] { dynamic_cast<shell::app_aboutbox&>(clerk.form()).zcallhelpid(7); });
    clerk.expectWindow("Help");
    EXPECT_EQ(clerk.shown("details"), "Text 7");
    // Esc closes the help window and Enter the about box beneath it.
    clerk.press("Esc Enter");
    clerk.expectWindow("");
}

} // namespace
