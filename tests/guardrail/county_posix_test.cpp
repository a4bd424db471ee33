/*
 * Empties the working directory, lays out the county there, and drives one edit, one add and one
 * delete through the guardrail form and its browse window. The results are then read back through
 * the tables, and the changed files are handed to independent readers. The steps build on one
 * another: the add draws its number from the counter table, and the delete happens in the browse
 * window before the form is closed and the files are checked.
 */
#include "guardrail_test.hpp"
#include "shell/data/settings.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/table_checks.hpp"

namespace guardrail {
namespace {

/// The county that another engine wrote, with its own settings and nothing of an installation.
class GuardrailCountyTest : public GuardrailTest {
protected:
    GuardrailCountyTest() {
        for (const auto& entry : std::filesystem::directory_iterator("."))
            std::filesystem::remove_all(entry);
        useCounty();
    }
};

TEST_F(GuardrailCountyTest, OtherReadersAcceptTheTablesAfterARunIsChangedAddedAndDeleted) {
    // Taken before the first change, because one add and one delete must bring the count back to
    // it.
    const std::size_t before = column("guard", "guard_no").size();
    open("guard");
    clerk.click("Edit");
    clerk.fill("guard.endfeet", "9000");
    clerk.click("Notes");
    clerk.fill("guard.notes", "Struck near Cañada St");
    clerk.click("Save");

    clerk.click("Add");
    clerk.fill("guard.route_no", "CR00003");
    clerk.fill("guard.loccode", "TR00777-1");
    clerk.expectMessage("Road Section not found - Press Y to ADD", "Y");
    clerk.expectWindow("VTROADA");
    clerk.click("End Edit/SAVE");
    clerk.clickBox("guard.guard_no");
    clerk.press("F10 Ctrl+S");

    clerk.click("Browse");
    clerk.expectWindow("Guardrail Master File Browse");
    clerk.click("Browse/New Filter");
    clerk.expectWindow("Guard");
    clerk.press("Down Ctrl+Delete");
    clerk.expectBox("delete this record", "Yes");
    clerk.click("Show Record");
    clerk.click("Exit");

    EXPECT_EQ(column("guard", "guard_no").size(), before);
    EXPECT_EQ(saved({"guard_no", "notes"}).front(), "0000001|Struck near Cañada St");
    // The typed route CR00003 has given way to TR00777, the route of the section added on the way.
    // The number was drawn by F10 in its box just before Ctrl+S.
    EXPECT_EQ(saved({"guard_no", "route_no", "road_name"}).back(), "0000401|TR00777|MILL SALT RUN ROAD");
    EXPECT_EQ(column("rdmast", "loccode").back(), "TR00777-1");
    EXPECT_TRUE(support::otherReadersAgree("DATA/gardnum.dbf"));
    for (const char* file : {"DATA/guard.dbf", "DATA/rdmast.dbf"}) {
        EXPECT_TRUE(support::otherReadersAgree(file)) << file;
        EXPECT_TRUE(support::tagsEqualRecords(file)) << file;
    }
}

} // namespace
} // namespace guardrail
