/*
 * Drives the commands of the System menu through the windows as a clerk does. One test keeps a
 * form open while the update runs and then repeats the update without it. The other points the
 * data folder setting at a folder that does not exist.
 */
#include "office/office.hpp"
#include "support/files/snapshot.hpp"
#include "support/office/office_test.hpp"

using testing::HasSubstr;

namespace {

using SystemMenuTest = support::OfficeTest;

TEST_F(SystemMenuTest, AFormOfThisProgramKeepsItsTableFromBeingRewritten) {
    office::installUpdateFolders();
    // Six characters wide here. The update widens the field to 20, so the value comes back with 14
    // spaces after it.
    create({"gardnum", {tables::character("lastgard", 6)}}, {{{"lastgard", "000041"}}});
    // This form holds gardnum open, which makes the update report that table as in use.
    open("vtsysvar");
    clerk.expectWindow("System Variables");
    open("updtbvd");
    clerk.expectMessage("Press Y to Confirm System Update", "Y");
    const std::string report = clerk.message();
    EXPECT_THAT(report, HasSubstr("gardnum: in use"));
    clerk.expectMessage(report);

    // The form has to be gone before the update is tried again, or gardnum would still be in use.
    clerk.press("Esc Esc");
    clerk.click("Abort");
    clerk.menu({"System", "Run System Update"});
    clerk.expectMessage("Press Y to Confirm System Update", "Y");
    clerk.expectMessage("System Update Completed - Please run Index Data Files");
    EXPECT_EQ(table("gardnum").text("lastgard"), "000041" + std::string(14, ' '));

    clerk.click("Index Data Files"); // the System menu is down again
    EXPECT_EQ(clerk.message(), "Indexing completed");
    EXPECT_TRUE(table("filestat").hasTag("tablename"));
}

TEST_F(SystemMenuTest, WithoutTheDataFolderTheSystemCommandsSaySoAndDoNothing) {
    office::installUpdateFolders();
    application.settings().set("cfi", "NOWHERE\\");
    // DATA itself is still there, so the snapshot shows that the commands do not fall back on it.
    const support::Snapshot before = support::snapshot("DATA");
    for (const char* command : {"Index Data Files", "Run System Update"}) {
        SCOPED_TRACE(command);
        clerk.menu({"System", command});
        clerk.expectBox(
            "The data folder NOWHERE does not exist.\nSystem > System Variables > Data Location names it.");
        clerk.expectWindow("");
    }
    // Neither command may create the missing folder by itself.
    EXPECT_FALSE(std::filesystem::exists("NOWHERE"));
    EXPECT_TRUE(support::snapshot("DATA") == before);
}

} // namespace
