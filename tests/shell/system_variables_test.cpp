/*
 * Fills in the System Variables form as a clerk would and checks where each entry ends up. An
 * entry can land in four places: the settings in memory, read through workspace; the settings
 * file, read through saved; the gardnum table; and marker files whose mere existence is the
 * setting. Confirm, Abort, Esc and the close box each treat these places differently, so the tests
 * look at several of them after each way out. Files are named relative to the current folder.
 */
#include "platform/forms/form.hpp"
#include "shell/data/settings.hpp"
#include "support/office/office_test.hpp"

namespace fs = std::filesystem;
using testing::ElementsAre;

namespace {

class SystemVariablesTest : public support::OfficeTest {
protected:
    void openForm() {
        open("vtsysvar");
        clerk.expectWindow("System Variables");
    }

    // Reads the file afresh into variables of its own, so a value that was changed only in memory
    // does not show up here.
    static tables::Value saved(const std::string& name) {
        tables::Variables settings;
        settings.restore(shell::settingsFile);
        return settings.get(name);
    }
};

TEST_F(SystemVariablesTest, ConfirmSavesSettingsMarkersAndCounterAndKeepsASiblingsOptions) {
    // The form is not given this value; it stands for an option set elsewhere, which Confirm must
    // write back to the file along with its own.
    application.settings().set("cfmarkup", 12.5);
    openForm();
    clerk.fill("cfaddr1", "1 Court St");
    clerk.fill("cfphone", "555-0100 x2");
    clerk.fill("mcfbakdrv1", "e:");
    clerk.fill("gardnum.lastgard", "000120");
    clerk.fill("winsize", "Maximized");
    clerk.fill("capson", "Yes");
    clerk.click("Confirm");
    clerk.expectWindow("");
    // The text is saved at its full width: 10 characters typed and 30 blanks make 40.
    EXPECT_EQ(saved("cfaddr1").text(), "1 Court St" + std::string(30, ' '));
    EXPECT_EQ(saved("cfphone"), "555-0100 X2");
    // The box mcfbakdrv1 is saved under another name, cfbakdrv, and in capitals.
    EXPECT_EQ(saved("cfbakdrv").text(), "E:");
    EXPECT_EQ(saved("cfmarkup"), 12.5);
    EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre("000120"));
    EXPECT_TRUE(fs::exists("maxk.flg") && fs::exists("capslock.flg"));

    clerk.click("System Variables"); // the System menu is down again
    EXPECT_EQ(clerk.shown("winsize"), "Maximized");
    EXPECT_EQ(clerk.shown("capson"), "Yes");
    clerk.fill("winsize", "Normal");
    clerk.click("Confirm");
    // Going back to Normal removes its own marker and leaves the one for capitals alone.
    EXPECT_TRUE(!fs::exists("maxk.flg") && fs::exists("capslock.flg"));
}

TEST_F(SystemVariablesTest, TheDataLocationEndsInABackslashAndAWrongOneCanBePutRight) {
    const std::string longest(44, 'A');
    // Each pass starts from the location that the pass before saved, so a bare backslash is in
    // force when the next one is typed. The longest that fits is 44 characters, which the added
    // backslash makes 45; a location that already ends in a backslash gets no second one.
    for (const auto& [typed, folder] : std::vector<std::pair<std::string, std::string>>{
             {"roads\\data", "ROADS\\DATA\\"}, {"", "\\"}, {longest, longest + "\\"}, {"data\\", "DATA\\"}}) {
        openForm();
        clerk.fill("mcfi1", typed);
        clerk.click("Confirm");
        // Confirm leaves the System menu down, so the keys get out of it before the form is opened
        // again.
        clerk.press("Esc Esc");
        for (const char* name : shell::folderSettings)
            EXPECT_EQ(saved(name).text(), folder) << name;
    }
}

TEST_F(SystemVariablesTest, ALocationThatWouldBeCutIsRefused) {
    openForm();
    // With its backslash this would be 46 characters, one more than is kept.
    clerk.fill("mcfi1", std::string(45, 'A'));
    clerk.click("Confirm");
    clerk.expectBox("too long");
    // The focus is back on the box that has to be corrected.
    EXPECT_EQ(clerk.activeSource(), "mcfi1");

    // The whole path is longer still than its last part of 45 characters, so a chosen folder meets
    // the same limit as a typed one.
    const fs::path deep = folder.path() / std::string(45, 'd');
    fs::create_directory(deep);
    clerk.click("Select Directory");
    clerk.expectChooser(deep.string());
    clerk.click("Confirm");
    clerk.expectBox("too long");
    // Neither refused Confirm has changed the location in use.
    EXPECT_EQ(workspace.text("cfi"), "DATA\\");

    clerk.click("Select Directory");
    clerk.expectChooser("");
    EXPECT_EQ(clerk.shown("mcfi1"), "");
}

TEST_F(SystemVariablesTest, AbortWritesNothingButTheAddressStaysInMemory) {
    const std::string before = support::readFile(shell::settingsFile);
    openForm();
    clerk.fill("cfaddr2", "Elk Falls");
    clerk.fill("mcfi1", "OTHER");
    clerk.fill("gardnum.lastgard", "000120");
    clerk.click("Abort");
    clerk.expectWindow("");
    EXPECT_EQ(support::readFile(shell::settingsFile), before);
    // The address goes into memory as soon as its box is left, and Abort does not take it back,
    // unlike the data location and the counter.
    EXPECT_EQ(workspace.text("cfaddr2"), "Elk Falls");
    EXPECT_EQ(workspace.text("cfi"), "DATA\\");
    EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre("000000"));
}

TEST_F(SystemVariablesTest, EscLeavesAsAbortDoesAndAsksFirstWhenSomethingWasChanged) {
    const std::string before = support::readFile(shell::settingsFile);
    const std::string phone = workspace.text("cfphone");
    openForm();
    clerk.press("Esc");
    clerk.expectWindow("");

    openForm();
    // Typing without leaving the box is the case meant here: the entry has not yet been passed on
    // when Esc is pressed.
    clerk.clickBox("cfphone");
    clerk.type("5");
    clerk.press("Esc");
    clerk.expectBox("without keeping your changes", "No");
    clerk.expectWindow("System Variables");
    // No goes back to the form with the typing still in its box.
    EXPECT_EQ(clerk.shown("cfphone"), "5");

    // Fills in one value of each other kind, so that Yes has a setting, a location and a counter
    // to drop.
    clerk.fill("mcfi1", "OTHER");
    clerk.fill("gardnum.lastgard", "000120");
    clerk.press("Esc");
    clerk.expectBox("without keeping your changes", "Yes");
    clerk.expectWindow("");
    EXPECT_EQ(support::readFile(shell::settingsFile), before);
    EXPECT_EQ(workspace.text("cfi"), "DATA\\");
    EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre("000000"));

    EXPECT_EQ(workspace.text("cfphone"), phone);

    // An address left as such is kept in memory, as Abort keeps it, so it is not asked about.
    openForm();
    clerk.fill("cfaddr2", "Elk Falls");
    clerk.press("Esc");
    clerk.expectWindow("");
    EXPECT_EQ(workspace.text("cfaddr2"), "Elk Falls");

    // What was typed into an address before the question is dropped too, and so is never saved.
    const std::string address = workspace.text("cfaddr1");
    openForm();
    clerk.clickBox("cfaddr1");
    clerk.type("Z");
    clerk.press("Esc");
    clerk.expectBox("without keeping your changes", "Yes");
    clerk.expectWindow("");
    EXPECT_EQ(workspace.text("cfaddr1"), address);
    // A second visit that ends in Confirm writes the settings in memory, so a Z left behind there
    // would reach the file.
    openForm();
    clerk.click("Confirm");
    EXPECT_THAT(saved("cfaddr1").text(), testing::Not(testing::HasSubstr("Z")));
}

TEST_F(SystemVariablesTest, TheCloseBoxAsksAboutAChangedCounterAndSavesNoSettings) {
    openForm();
    clerk.fill("cfaddr2", "Elk Falls");
    clerk.fill("gardnum.lastgard", "000120");
    // Asks the form itself to close, a way out that uses neither Esc nor the buttons.
    clerk.run([this] { clerk.form().requestClose(); });
    clerk.expectBox("save your changes", "Yes");
    clerk.expectWindow("");
    EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre("000120"));
    // Yes saved the counter's record, while the address was not written to the file.
    EXPECT_EQ(saved("cfaddr2"), "");
}

TEST_F(SystemVariablesTest, OnlyTheInventoryLocationHasAPicker) {
    add("rinvloc", {{"loc", "YARD"}, {"cname", "County Yard"}});
    openForm();
    for (const char* source : {"cfaddr1", "mcfi1", "gardnum.lastgard"}) {
        clerk.clickBox(source);
        clerk.press("F10");
        clerk.expectMessage("Popup selection is not available for this field");
    }
    clerk.clickBox("cfinvloc");
    clerk.press("F10");
    clerk.expectWindow("Select Inventory Location");
    clerk.press("Enter");
    clerk.click("Confirm");
    EXPECT_EQ(saved("cfinvloc"), "YARD");
}

TEST_F(SystemVariablesTest, ANumberGivenOutMeanwhileIsNotOverwritten) {
    openForm();
    // The form was opened on 000000, so its save finds a number other than the one it read and
    // leaves it alone.
    table("gardnum").set("lastgard", "000001");
    clerk.fill("gardnum.lastgard", "000120");
    clerk.click("Confirm");
    clerk.expectBox("Last Guardrail Number was not saved");
    EXPECT_THAT(column("gardnum", "lastgard"), ElementsAre("000001"));
}

TEST_F(SystemVariablesTest, AFailedMarkerOrSettingsFileIsReported) {
    // Two obstacles at once: without this file the marker cannot be made, and a folder stands
    // where the new settings file would be written.
    fs::remove("DATA/marker.flg");
    fs::create_directory("control.mem.new");
    openForm();
    clerk.fill("cffax", "555-0101");
    clerk.fill("winsize", "Maximized");
    clerk.click("Confirm");
    clerk.expectBox("marker maxk could not be made");
    clerk.expectBox("control.mem");
    // Both failures are told in one go, and the form stays open for another try.
    clerk.expectWindow("System Variables");

    fs::remove("control.mem.new");
    // With the folder gone the settings are saved, although the marker still fails.
    clerk.click("Confirm");
    clerk.expectBox("marker maxk could not be made");
    EXPECT_EQ(saved("cffax"), "555-0101");
}

} // namespace
