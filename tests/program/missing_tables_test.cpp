/*
 * Opens programs whose data is absent and expects a message box that names the missing thing and
 * the menu entry that helps, with no window left behind.
 */
#include "support/office/office_test.hpp"

namespace {

using MissingTableTest = support::OfficeTest;

TEST_F(MissingTableTest, AFormWhoseOwnTableIsMissingNamesItAndWhatAddsIt) {
    for (const auto& [program, table] : {std::pair{"impguard", "tbvdparm"}, {"dbxexcel", "xlsfile"}}) {
        SCOPED_TRACE(program);
        // Both names are plain character pointers, so a std::string has to start the
        // concatenation.
        std::filesystem::remove(std::string("DATA/") + table + ".dbf");
        open(program);
        clerk.expectBox(std::string("The table ") + table + " is missing: DATA/" + table +
                        ".dbf does not exist.\nSystem > Run System Update adds it");
        clerk.expectWindow("");
    }
}

TEST_F(MissingTableTest, AFormInADataFolderThatDoesNotExistSaysWhereTheFolderIsNamed) {
    // The message gives the folder without its trailing backslash, and a missing folder is
    // reported ahead of a missing table.
    workspace.set("cfi", "NOWHERE\\");
    for (const char* program : {"guard", "impguard"}) {
        SCOPED_TRACE(program);
        open(program);
        clerk.expectBox("the data folder NOWHERE does not exist.\nSystem > System Variables > Data Location "
                        "names it.");
        clerk.expectWindow("");
    }
}

} // namespace
