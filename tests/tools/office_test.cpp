/*
 * Tests the installation on real files under relative paths. A case may first lay out a folder as
 * an office could have it; it then runs the installation and reads the tables back, or compares
 * snapshots from before and after. The rules held to are that an office's files stay as they are,
 * outdated update templates are renewed, counters start past the numbers in use, and a refusal
 * leaves the records alone.
 */
#include "guardrail/tables.hpp"
#include "office/office.hpp"
#include "office/sample_county.hpp"
#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"
#include "platform/tables/variables.hpp"
#include "shell/data/data_folder.hpp"
#include "support/files/folder.hpp"
#include "support/files/snapshot.hpp"
#include "support/files/table_checks.hpp"
#include "utilities/tables.hpp"
#include "utilities/update/folders.hpp"

#include <gmock/gmock.h>

#include <algorithm>

namespace fs = std::filesystem;
using tables::Cursor;

namespace {

class InstallationTest : public testing::Test {
protected:
    static void installAll() {
        office::install();
        office::installUpdateFolders();
    }

    support::TemporaryFolder folder;
};

TEST_F(InstallationTest, AnOfficeKeepsEveryFileAndGetsNoCompanionForItsTables) {
    support::copyCounty();
    fs::remove("DATA/town.cdx");
    support::writeFile("services.ini", "; the office's own");
    const support::Snapshot before = support::snapshot(".");

    installAll();
    const support::Snapshot after = support::snapshot(".");
    // Every earlier entry must still be there unchanged, while new files may be added. The second
    // run below may not even add any.
    EXPECT_TRUE(std::ranges::includes(after, before));
    EXPECT_FALSE(fs::exists("DATA/town.cdx"));
    EXPECT_EQ(Cursor("DATA/tbvdparm.dbf").text("route2"), "ZZZZZZZ");

    installAll();
    EXPECT_TRUE(support::snapshot(".") == after);
}

TEST_F(InstallationTest, ANewVersionWritesTheUpdatesTemplatesAfresh) {
    installAll();
    // As an earlier version left them: the guardrail template without the field added since, the road
    // counter's with another record.
    const tables::Path guard = utilities::templateFile("guard");
    std::vector<tables::Field> earlier = guardrail::guardTable().fields;
    // Leaves the template one field short, which the installation has to notice.
    earlier.pop_back();
    fs::remove(guard);
    fs::remove(tables::companionPath(guard, ".fpt"));
    tables::createTable(guard, earlier);
    Cursor(utilities::templateFile("rdrec")).set("recnum", 7);
    // The inventory program's, with a field of its own, is its to keep.
    const tables::Path locations = utilities::templateFile("rinvloc");
    std::vector<tables::Field> fuller = utilities::rinvlocTable().fields;
    fuller.push_back(tables::character("bay", 4));
    fs::remove(locations);
    tables::createTable(locations, fuller);

    installAll();
    // The renewed template has all its fields again and the counter is back from 7 to 1, while
    // "bay" shows that the fuller table was not replaced.
    EXPECT_EQ(Cursor(guard).fields().size(), guardrail::guardTable().fields.size());
    EXPECT_EQ(Cursor(utilities::templateFile("rdrec")).number("recnum"), 1);
    EXPECT_TRUE(Cursor(locations).hasField("bay"));
    EXPECT_TRUE(shell::markerExists(utilities::updateFolder, utilities::updateGate));
}

TEST_F(InstallationTest, TablesGoToTheDataFolderOfTheSettingsFile) {
    tables::Variables settings;
    // The blanks at the end of this setting must not get into the path: joined with the next one
    // it has to give D:\ROADS\TABLES\.
    settings.set("cfsysdrv", "D:\\ROADS\\  ");
    settings.set("cfi", "TABLES\\");
    settings.save("control.mem");
    office::install();
    office::addSampleCounty(1);
    EXPECT_EQ(Cursor(tables::resolvePath("D:\\ROADS\\TABLES\\guard.dbf")).recordCount(), 1);
    EXPECT_FALSE(fs::exists("DATA"));
}

TEST_F(InstallationTest, NewCountersStartBeyondTheNumbersInUse) {
    support::copyCounty();
    fs::remove("DATA/rdrec.dbf");
    fs::remove("DATA/gardnum.dbf");
    Cursor("DATA/guard.dbf").set("guard_no", "0000950");
    Cursor("DATA/rdmast.dbf").set("recnum", 120);
    office::install();
    // The two counters work differently: rdrec holds the next free number, so 120 in use gives
    // 121, while gardnum holds the last one used and keeps its text, leading zeros included.
    EXPECT_EQ(Cursor("DATA/rdrec.dbf").number("recnum"), 121);
    EXPECT_EQ(Cursor("DATA/gardnum.dbf").get("lastgard"), "0000950");
}

TEST_F(InstallationTest, MemosThatHaveLostTheirTableAreNotOverwritten) {
    fs::create_directory("DATA");
    // Only the memo file exists, its name in capitals. A new guard table would need a memo file of
    // that name, so the installation has to throw instead.
    support::writeFile("DATA/GUARD.FPT", "decades of notes");
    EXPECT_THROW(office::install(), tables::Error);
    EXPECT_EQ(support::readFile("DATA/GUARD.FPT"), "decades of notes");
}

TEST_F(InstallationTest, EverySampleRunStandsOnItsRoadSectionAndTheCountersFollow) {
    office::install();
    office::addSampleCounty(900);

    Cursor rdmast("DATA/rdmast.dbf");
    Cursor town("DATA/town.dbf");
    // seek works on the order set here. Besides finding the record it leaves the cursor on it, so
    // the comparisons below read the road section of the current run.
    rdmast.setOrder("loccode");
    town.setOrder("tunit");
    Cursor guard("DATA/guard.dbf");
    for (; !guard.eof(); guard.skip()) {
        ASSERT_TRUE(rdmast.seek(guard.get("loccode")) && town.seek(guard.get("unit")));
        ASSERT_EQ(guard.get("route_no"), tables::left(guard.text("loccode"), 7));
        ASSERT_GE(guard.number("log_point"), rdmast.number("beglog"));
        ASSERT_LE(guard.number("endlog"), rdmast.number("endlog"));
    }
    guard.goBottom();
    EXPECT_EQ(guard.get("guard_no"), "000900");
    EXPECT_EQ(Cursor("DATA/gardnum.dbf").get("lastgard"), "000900");
    EXPECT_EQ(Cursor("DATA/rdrec.dbf").number("recnum"), rdmast.recordCount() + 1);
    for (const char* table : {"DATA/guard.dbf", "DATA/rdmast.dbf", "DATA/rdhist.dbf"})
        EXPECT_TRUE(support::tagsEqualRecords(table));
}

TEST_F(InstallationTest, NoSampleIsMixedIntoAnOfficesRecords) {
    office::install();
    // One record of the office's own in one table is enough to have the sample refused, and no
    // file may differ afterwards.
    Cursor("DATA/town.dbf").append({{"unit", "OWN"}});
    const support::Snapshot before = support::snapshot(".");
    EXPECT_THROW(office::addSampleCounty(10), tables::Error);
    EXPECT_TRUE(support::snapshot(".") == before);
}

} // namespace
