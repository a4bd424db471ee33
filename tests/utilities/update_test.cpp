/*
 * Runs the system update, which brings the templates in NEWQANDU into the tables in DATA and backs
 * up replaced records in OLDQANDU. A test prepares a table and its template, calls update() and
 * then reads the messages, the new table and the backup. The first message is the question, and
 * the last one is either the completion text or a report of what was left undone. Later tests
 * repeat the update with each file call failing or the process dying there. The last group covers
 * an installation whose roads must be numbered before its counter is installed.
 */
#include "platform/tables/maintenance.hpp"
#include "roads/tables.hpp"
#include "upkeep_test.hpp"
#include "utilities/update/folders.hpp"

namespace fs = std::filesystem;
using namespace testing;
using tables::character;
using tables::Cursor;
using tables::memo;
using tables::numeric;
using utilities::backupFile;
using utilities::templateFile;

namespace {

// Compared with the whole last message, so a run that ends in a report does not pass for a
// completed one.
const std::string completed = "System Update Completed - Please run Index Data Files";

/// The update folder starts with its gate alone.
class UpdateTest : public support::UpkeepTest {
protected:
    UpdateTest() {
        fs::create_directory("NEWQANDU");
        fs::create_directory("OLDQANDU");
        // The gate: without this file the update says that its directory is not present, even
        // though the folder exists.
        support::writeFile("NEWQANDU/RUNUPD.flg");
    }

    // Makes the table without tags, for tests that look only at fields and records.
    static void make(const tables::Path& table, const std::vector<tables::Field>& fields,
                     const Rows& rows = {}) {
        tables::createTable(table, fields);
        append(table, rows);
    }

    /// Three townships, of which one is deleted, and a template with another layout and a record of its own.
    static void prepareTownships() {
        // Compared with the template, this layout has "gone" in addition, lacks "zip", keeps its
        // fields in another order and has a narrower "unit".
        tables::createTable(
            file("town"), {character("unit", 3), character("gone", 4), memo("notes"), character("mcode", 1)},
            {{"tunit", "unit"}});
        append(file("town"), {{{"unit", "A"}, {"gone", "old"}, {"notes", "First"}},
                              {{"unit", "B"}, {"notes", "Deleted"}},
                              {{"unit", "C"}, {"notes", "Third"}, {"mcode", "V"}}});
        markDeleted(file("town"), 2);
        make(templateFile("town"),
             {memo("notes"), character("unit", 5), character("mcode", 1), character("zip", 10)},
             {{{"unit", "NEW"}, {"notes", "Shipped"}}});
    }

    // Reads only fields that both layouts have, so the same lines can describe the old table, the
    // upgraded one and the backup.
    static std::vector<std::string> townships(const tables::Path& table = file("town")) {
        return listed(table, {"unit", "notes", "mcode"});
    }

    const std::vector<std::string> oldTownships{"A|First|", "C|Third|V"};
    // The template's record comes first and the visible records follow in their order. An empty
    // mcode is filled with T, while the V of township C stays.
    const std::vector<std::string> newTownships{"NEW|Shipped|T", "A|First|T", "C|Third|V"};
};

TEST_F(UpdateTest, WithoutTheGateOrAYesNothingChanges) {
    prepareTownships();
    const support::Snapshot before = support::snapshot("DATA");
    // Needs a transcript of its own, because the one behind update() answers yes.
    support::Transcript declined;
    declined.answer = 'N';
    utilities::updtbvd({workspace, declined});
    EXPECT_THAT(declined.told, ElementsAre("Press Y to Confirm System Update"));
    EXPECT_THAT(declined.typed, ElementsAre(forms::Key::AltS));

    fs::remove("NEWQANDU/RUNUPD.flg");
    // The gate is checked before the question: this is the only message.
    EXPECT_THAT(update().told, ElementsAre("System Update Directory Not Present -- Press Any Key"));
    EXPECT_TRUE(support::snapshot("DATA") == before);
}

TEST_F(UpdateTest, AnUpgradeKeepsTheVisibleRecordsAfterTheTemplatesAndLeavesABackup) {
    prepareTownships();
    // The one value is the "old" in the field that the template no longer has. Empty values in
    // that field are not counted, and neither is the deleted record.
    EXPECT_THAT(update().told, ElementsAre(_, HasSubstr("town: 1 value."), completed));
    EXPECT_EQ(townships(), newTownships);
    // The count includes records marked deleted, so 3 shows that township B was left out and not
    // just carried along: one from the template and two visible ones.
    EXPECT_EQ(Cursor(file("town")).recordCount(), 3);
    EXPECT_TRUE(Cursor(file("town")).hasField("zip"));
    // The index goes with the old layout. The table has no tags until the re-indexing that the
    // completion message asks for.
    EXPECT_FALSE(Cursor(file("town")).hasField("gone") || fs::exists("DATA/town.cdx"));
    EXPECT_EQ(townships(backupFile("town")), oldTownships);
    EXPECT_EQ(Cursor(backupFile("town")).get("gone"), "old");

    // A second update finds the template already applied. It must not add the shipped record again
    // or replace the backup with the upgraded table.
    const support::Snapshot once = support::snapshot(".");
    update();
    EXPECT_TRUE(support::snapshot(".") == once);
}

TEST_F(UpdateTest, EachRuleTreatsAMissingAndAnInstalledTableItsOwnWay) {
    struct Case {
        std::string table;
        std::string field;
        int installedWidth; ///< 0 when it is missing; the template's is 8
        std::vector<std::string> after;
    };
    // An installed gardnum keeps its record after the template's. Those of rinvloc and xlsfile
    // keep their own record alone, even where the width differs, and those of gpsdeflt and
    // filestat give way to the template. A missing table comes from the template, and gardnum then
    // gets an empty record as well.
    for (const Case& test : {
             Case{"gardnum", "lastgard", 0, {"new", ""}},
             Case{"gardnum", "lastgard", 6, {"new", "old"}},
             Case{"rinvloc", "loc", 0, {"new"}},
             Case{"rinvloc", "loc", 8, {"old"}},
             Case{"xlsfile", "filename", 0, {"new"}},
             Case{"xlsfile", "filename", 6, {"old"}},
             Case{"gpsdeflt", "portno", 8, {"new"}},
             Case{"filestat", "tablename", 6, {"new"}},
         }) {
        SCOPED_TRACE(test.table + " " + std::to_string(test.installedWidth));
        make(templateFile(test.table), {character(test.field, 8)}, {{{test.field, "new"}}});
        // The installation may already have this table, so it is removed first. With a width of 0
        // it stays missing.
        tables::removeTable(file(test.table));
        if (test.installedWidth > 0)
            make(file(test.table), {character(test.field, test.installedWidth)}, {{{test.field, "old"}}});
        EXPECT_EQ(update().told.back(), completed);
        EXPECT_EQ(listed(file(test.table), {test.field}), test.after);
    }
}

TEST_F(UpdateTest, TheSavedFiltersGoToTheProgramFolderAndTheMarkerTemplateToTheDataFolder) {
    make(templateFile("dfilter"), {character("table1", 40)});
    support::writeFile("NEWQANDU/MARKER.FLG", "shipped");
    append("Dfilter.dbf", {{{"table1", "Guard"}}});
    update();
    // The field has the template's 40 characters now: the 5 of "Guard" and 35 spaces.
    EXPECT_EQ(Cursor("Dfilter.dbf").text("table1"), "Guard" + std::string(35, ' '));
    EXPECT_EQ(support::readFile("DATA/marker.flg"), "shipped");
}

TEST_F(UpdateTest, ATemplateInTheNewerFormIsAppliedOnlyOnce) {
    fs::copy_file(support::fixture("county/DATA/kinds.dbf"), "NEWQANDU/rdclass.dbf");
    // The memo file has to come along, since the table refers to it.
    fs::copy_file(support::fixture("county/DATA/kinds.fpt"), "NEWQANDU/rdclass.fpt");
    append(file("rdclass"), {{{"class", "LOCAL"}}});
    update();
    EXPECT_EQ(update().told.back(), completed);
    // The first byte of a table file tells its form, so the installed table is checked to be in
    // the older one whatever the template was.
    EXPECT_EQ(support::readFile(file("rdclass")).front(), '\xF5');
    // Counted after two updates: applying the template a second time would have added its records
    // again.
    EXPECT_EQ(Cursor(file("rdclass")).recordCount(), 4);
    // The backup still holds the table from before the first update, so the second one did not
    // write over it.
    EXPECT_THAT(listed(backupFile("rdclass"), {"class"}), ElementsAre("LOCAL"));
}

TEST_F(UpdateTest, ValuesThatDoNotSurviveAreCountedWithAPointerToTheBackup) {
    // Two of the four values do not fit the new layout: "unknown" is no number and becomes 0, and
    // "P23456" is cut to the four characters P234. "120" turns into a number without loss.
    make(file("rdhist"), {character("adt", 9), character("project", 9)},
         {{{"adt", "120"}, {"project", "P1"}}, {{"adt", "unknown"}, {"project", "P23456"}}});
    make(templateFile("rdhist"), {numeric("adt", 6, 0), character("project", 4)});
    EXPECT_THAT(update().told,
                ElementsAre(_, AllOf(HasSubstr("rdhist: 2 values"), HasSubstr("OLDQANDU")), completed));
    EXPECT_THAT(listed(file("rdhist"), {"adt", "project"}), ElementsAre("120|P1", "0|P234"));
}

TEST_F(UpdateTest, WhatCannotBeDoneSafelyIsNamedAndLeftAlone) {
    prepareTownships();
    make(templateFile("gpsdeflt"), {character("portno", 2)});
    fs::remove(file("rdrec"));
    const support::Snapshot before = support::snapshot("DATA");
    // Held to the end of the test, so even the last update cannot complete. That is why the end
    // looks only for the absence of "town:".
    const Cursor receiver(file("gpsdeflt"));
    {
        const Cursor anotherUser(file("town"));
        EXPECT_THAT(update().told,
                    ElementsAre(_, AllOf(HasSubstr("town: in use"), HasSubstr("gpsdeflt: in use"),
                                         HasSubstr("rdrec: The road counter is missing"))));
    }
    // fs::remove throws for a folder with something in it, so this line also shows that the
    // refused update left nothing there.
    fs::remove("OLDQANDU");
    EXPECT_THAT(update().told, ElementsAre(_, HasSubstr("town: There is no backup folder")));
    EXPECT_TRUE(support::snapshot("DATA") == before);
    // A backup that cannot be written half-way names what to do.
    fs::create_directories("OLDQANDU/town.fpt");
    EXPECT_THAT(
        update().told,
        ElementsAre(_, HasSubstr("town: Cannot open OLDQANDU/town.fpt: Is a directory. Its backup could "
                                 "not be written, and the table was left as it is. Making room for "
                                 "OLDQANDU/town.dbf and OLDQANDU/town.fpt as files "
                                 "that can be written, then running the update again, mends this.")));
    EXPECT_TRUE(support::snapshot("DATA") == before);
    fs::remove("OLDQANDU/town.fpt");
    EXPECT_THAT(update().told.back(), Not(HasSubstr("town:")));
    EXPECT_EQ(townships(), newTownships);
}

TEST_F(UpdateTest, NoFailureOrDeathDuringAnUpgradeLosesOrDoublesARecord) {
    prepareTownships();
    failEachCall([&](support::FailingFiles& files, support::FailingFiles::Fault fault) {
        // A completed run must show the new townships. Any other may leave the old or the new
        // list, but no mixture of them.
        if (update(&files).told.back() == completed)
            EXPECT_EQ(townships(), newTownships);
        else
            EXPECT_THAT(townships(), AnyOf(oldTownships, newTownships));
        // A failure leaves in the backup folder a whole backup or nothing; a death may leave half of one,
        // which the next update writes afresh.
        if (fault == support::FailingFiles::Fault::Once) {
            if (fs::exists(backupFile("town")))
                EXPECT_EQ(townships(backupFile("town")), oldTownships);
            else
                EXPECT_TRUE(fs::is_empty("OLDQANDU"));
        }

        // The struck run may already have upgraded the table. The backup must hold the old
        // townships even then, so this update may not copy the new ones over it.
        EXPECT_EQ(update().told.back(), completed);
        EXPECT_EQ(townships(), newTownships);
        EXPECT_EQ(townships(backupFile("town")), oldTownships);
    });
}

/// An office without a road counter. Its roads' new numbers are each other's old ones.
class RoadCounterTest : public UpdateTest {
protected:
    RoadCounterTest() {
        // Moves the installed counter among the templates: it is now missing from DATA and waits
        // to be installed.
        fs::rename(file("rdrec"), templateFile("rdrec"));
        // A goes from 3 to 1, B from 0 to 2 and C from 1 to 3. A history record with 1 belongs to
        // C before the numbering but would seem to be A's after it, so roads and history must
        // change together.
        make(file("rdmast"), roads::rdmastTable().fields,
             {{{"recnum", 3}, {"loccode", "A"}},
              {{"recnum", 0}, {"loccode", "B"}},
              {{"recnum", 1}, {"loccode", "C"}}});
        make(file("rdhist"), {numeric("recnum", 7, 0), tables::date("date"), character("project", 16)},
             {{{"recnum", 1}, {"project", "of C"}}, {{"recnum", 3}, {"project", "of A"}}});
    }

    static void expectNumbered() {
        EXPECT_THAT(listed(file("rdmast"), {"recnum", "loccode"}), ElementsAre("1|A", "2|B", "3|C"));
        EXPECT_THAT(listed(file("rdhist"), {"recnum", "project"}), ElementsAre("3|of C", "1|of A"));
        // The number after the last one given, ready for the next road.
        EXPECT_THAT(listed(file("rdrec"), {"recnum"}), ElementsAre("4"));
        // These two tables exist only while a numbering is unfinished and must be gone afterwards.
        EXPECT_FALSE(fs::exists(file("rdmastno")) || fs::exists(file("rdhistno")));
    }

    /// Leaves the files as a process that died after the roads' new numbers, and before the history's.
    void dieHalfway() {
        const support::Snapshot start = support::snapshot("DATA");
        // Lets the process die at call 1, 2, 3 and so on, each time from the same files, until the
        // first road reads 1 instead of its old 3. The assertion ends the search if an update runs
        // through without being struck.
        for (int call = 1; listed(file("rdmast"), {"recnum"}).front() != "1"; ++call) {
            support::restore("DATA", start);
            support::FailingFiles files(call, support::FailingFiles::Fault::Death);
            update(&files);
            ASSERT_TRUE(files.struck());
        }
        // Puts the history's old numbers back whichever call was struck, so the roads are surely
        // new and the history surely old.
        support::writeFile(file("rdhist"), start.at("rdhist.dbf"));
    }
};

TEST_F(RoadCounterTest, AfterAnyFailureOrDeathTheNextUpdateFinishesTheNumbering) {
    failEachCall([&](support::FailingFiles& files, auto) {
        if (update(&files).told.back() != completed) {
            EXPECT_EQ(update().told.back(), completed);
        }
        expectNumbered();
    });
}

TEST_F(RoadCounterTest, ANumberingCutOffBetweenRoadsAndHistoryIsDoneAfresh) {
    dieHalfway();
    // The re-indexing also assigns road numbers, so it has to point to the update while a
    // numbering is half done. The update that follows must still find all it needs.
    EXPECT_THAT(reindex().told, testing::Contains(HasSubstr("Run System Update first")));
    EXPECT_EQ(update().told.back(), completed);
    expectNumbered();
}

TEST_F(RoadCounterTest, OldNumbersAreNotPutBackIntoATableThatHasChangedSince) {
    dieHalfway();
    // One road fewer and one more than when the numbers were set aside, so the old numbers no
    // longer match the records. The update names the table that holds them and changes nothing.
    markDeleted(file("rdmast"), 1);
    append(file("rdmast"), {{{"recnum", 4}, {"loccode", "D"}}});
    const support::Snapshot before = support::snapshot("DATA");
    EXPECT_THAT(update().told.back(), HasSubstr("rdmastno.dbf"));
    EXPECT_TRUE(support::snapshot("DATA") == before);
}

TEST_F(RoadCounterTest, TheCounterIsNotInstalledUnlessTheRoadsCanBeNumbered) {
    {
        const Cursor anotherUser(file("rdmast"));
        EXPECT_THAT(update().told.back(), HasSubstr("rdrec"));
    }
    // An installed counter would pass the roads off as numbered, so it must stay away while they
    // are not.
    EXPECT_FALSE(fs::exists(file("rdrec")));

    // Three roads counted from 9,999,998 would reach 10,000,000, which has eight digits where the
    // history's field has seven.
    Cursor(templateFile("rdrec")).set("recnum", 9'999'998);
    EXPECT_THAT(update().told.back(), HasSubstr("rdrec"));
    EXPECT_FALSE(fs::exists(file("rdrec")));
}

} // namespace
