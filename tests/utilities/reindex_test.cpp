/*
 * Runs the re-indexing on a small installation and checks what it says, which records and tags it
 * leaves and which files it clears away. Each test first brings the tables in DATA into some
 * state, then calls reindex() and compares its transcript and the files with what is expected. A
 * Cursor that a test keeps open plays another user of that table, so it has to be opened before
 * the run and live until after it. An empty "told" list means that the run had nothing to complain
 * about.
 */
#include "guardrail/tables.hpp"
#include "platform/tables/maintenance.hpp"
#include "roads/tables.hpp"
#include "upkeep_test.hpp"

namespace fs = std::filesystem;
using namespace testing;
using tables::Cursor;

namespace {

using ReindexTest = support::UpkeepTest;

// Compares by name only: the expressions behind the tags are left to tagsEqualRecords.
std::vector<std::string> namesOf(const std::vector<tables::Tag>& tags) {
    std::vector<std::string> names;
    names.reserve(tags.size());
    for (const tables::Tag& tag : tags)
        names.push_back(tag.name);
    return names;
}

TEST_F(ReindexTest, EachTableIsAnnouncedAndOnlyOneWithDeletedRecordsIsPacked) {
    append(file("town"), {{{"unit", "A"}}, {{"unit", "B"}}});
    markDeleted(file("town"), 1);
    // A missing table is still announced, but its title does not follow, and the run neither
    // creates it nor complains.
    tables::removeTable(file("rinvloc"));
    // As System Variables and the numbering keep them: sound counters are only read.
    const Cursor counters[] = {Cursor(file("gardnum")), Cursor(file("rdrec"))};

    const support::Transcript run = reindex();
    // The order and the number of messages are both fixed. "File Maintenance In Progress" comes
    // once, right after the township list, the one table with a deleted record.
    EXPECT_THAT(
        run.mentioned,
        ElementsAre(
            "Indexing Filter Definition File -- Please Wait", "Indexing Guardrail Master List -- Please Wait",
            "Guardrail Master List", "Indexing Road Master List -- Please Wait", "Road Master List",
            "Indexing Township List -- Please Wait", "Township List",
            "File Maintenance In Progress - Please Wait", "Indexing Inventory Locations File -- Please Wait",
            "Indexing Road History File -- Please Wait", "Road History File",
            "Indexing Road Class Table File -- Please Wait", "Road Class Table File",
            "Indexing Road Type Table File -- Please Wait", "Road Type Table File",
            "Indexing File Listing File -- Please Wait", "File Listing File", "Indexing completed"));
    EXPECT_THAT(run.told, IsEmpty());
    EXPECT_THAT(run.typed, ElementsAre(forms::Key::AltS));
    EXPECT_EQ(Cursor(file("town")).recordCount(), 1);
    EXPECT_FALSE(fs::exists(file("rinvloc")));
}

TEST_F(ReindexTest, WhateverStateItsIndexIsInATableComesOutWithExactlyItsTags) {
    // Stored against the order of their numbers, so a tag in key order differs from one in record
    // order.
    append(file("guard"), {{{"guard_no", "2"}}, {{"guard_no", "1"}}});
    // The index is in turn missing, cut to 700 bytes, filled with junk, taken from another table,
    // and readable but with foreign tags. Each mishap strikes the index that the run before it has
    // rebuilt.
    const std::vector<std::function<void()>> mishaps{
        [] { fs::remove("DATA/guard.cdx"); },
        [] { fs::resize_file("DATA/guard.cdx", 700); },
        [] { support::writeFile("DATA/guard.cdx", std::string(9000, '\x7f')); },
        [] { fs::copy_file("DATA/town.cdx", "DATA/guard.cdx", fs::copy_options::overwrite_existing); },
        [] {
            tables::HeldTable(file("guard")).buildTags({{"stray", "side"}, {"route", "unit"}});
        },
    };
    for (const auto& mishap : mishaps) {
        mishap();
        EXPECT_THAT(reindex().told, IsEmpty());
        EXPECT_THAT(namesOf(Cursor(file("guard")).tags()),
                    UnorderedElementsAreArray(namesOf(guardrail::guardTable().tags)));
        EXPECT_TRUE(support::tagsEqualRecords(file("guard")));
    }
}

TEST_F(ReindexTest, TablesInUseOrUnfitAreLeftAsTheyAreAndNamedAtTheEnd) {
    markDeleted(file("filestat"), 1);
    // A table of this name with only one field: it lacks cname, and the run has to refuse it by
    // its layout.
    tables::createTable(file("rinvloc"), {tables::character("loc", 10)}, {{"loc", "loc"}});
    // The sound table among the unfit ones. It must still get its tags, which shows that the run
    // goes on after a refusal.
    fs::remove("DATA/rdtype.cdx");
    const support::Snapshot before = support::snapshot("DATA");
    // Opened after the snapshot and held through the run, which makes filestat the table in use.
    const Cursor anotherUser(file("filestat"));

    const support::Transcript run = reindex();
    EXPECT_THAT(run.mentioned, AllOf(Contains("File listing File in Use-Can Not Index"),
                                     Not(Contains("Indexing completed"))));
    EXPECT_THAT(run.told, ElementsAre(AllOf(HasSubstr("(filestat): in use"), HasSubstr("(rinvloc)"),
                                            HasSubstr("cname"))));
    // Compared inside EXPECT_TRUE so that a difference prints the file's name and not its bytes.
    for (const char* name : {"filestat.dbf", "filestat.cdx", "rinvloc.dbf", "rinvloc.cdx"})
        EXPECT_TRUE(support::readFile(fs::path("DATA") / name) == before.at(name)) << name;
    EXPECT_TRUE(Cursor(file("rdtype")).hasTag("rdtype"));
}

TEST_F(ReindexTest, ATableThatCannotBePackedStillGetsItsTags) {
    append(file("town"), {{{"unit", "A"}}, {{"unit", "B"}, {"notes", "Lost"}}});
    markDeleted(file("town"), 1);
    // Cuts off the memo text of record 2, so the table cannot be copied whole and packing has to
    // be given up.
    fs::resize_file("DATA/town.fpt", 512);
    EXPECT_THAT(reindex().told, ElementsAre(HasSubstr("town.fpt")));
    // Record 1 is still there although it is marked deleted: nothing was packed, and the tag
    // covers both records.
    EXPECT_THAT(support::recordsInTag(file("town"), "tunit"), ElementsAre(1, 2));
}

TEST_F(ReindexTest, RoadsEndUniqueAndTheirHistoryStaysWithTheFirstStored) {
    // Two roads share the number 4 and two have none. The first 4 and the 7 keep theirs, and the
    // other three need new ones.
    for (const int number : {4, 0, 7, 0, 4})
        append(file("rdmast"), {{{"recnum", number}}});
    append(file("rdhist"), {{{"recnum", 4}}, {{"recnum", 7}}, {{"recnum", 6}}});
    const support::Snapshot start = support::snapshot("DATA");

    struct Case {
        int counter;
        std::vector<std::string> roads;
        int counterAfter;
    };
    // From 10 the free numbers are handed out in stored order: 0 becomes 10, the next 0 becomes
    // 11, the second 4 becomes 12, and the counter ends at 13. From 4 the taken numbers are
    // skipped, so the new ones are 5, 8 and 9. The 6 is taken by the history alone.
    for (const Case& test : {Case{10, {"4", "10", "7", "11", "12"}, 13},
                             Case{4, {"4", "5", "7", "8", "9"}, 10}}) { // lagging: 4, 6 and 7 are taken
        support::restore("DATA", start);
        Cursor(file("rdrec")).set("recnum", test.counter);
        EXPECT_THAT(reindex().told, IsEmpty());
        EXPECT_EQ(listed(file("rdmast"), {"recnum"}), test.roads);
        // The history is not rewritten, so its 4 goes on meaning the first road stored with that
        // number.
        EXPECT_THAT(listed(file("rdhist"), {"recnum"}), ElementsAre("4", "7", "6"));
        EXPECT_EQ(Cursor(file("rdrec")).number("recnum"), test.counterAfter);
        EXPECT_TRUE(support::tagsEqualRecords(file("rdmast")));
    }

    support::restore("DATA", start);
    // Without the counter there is no source of new numbers, so the roads keep their zeros and
    // duplicates and the run names the missing table.
    fs::remove(file("rdrec"));
    EXPECT_THAT(reindex().told, ElementsAre(HasSubstr("rdrec")));
    EXPECT_THAT(listed(file("rdmast"), {"recnum"}), ElementsAre("4", "0", "7", "0", "4"));
}

TEST_F(ReindexTest, WorkTablesAndMacroFilesGoButWorkbooksStay) {
    const std::vector<std::string> going{"DATA/_A1B2C3D.DBF", "DATA/_A1B2C3D.FPT", "DATA/_A1B2C3D.cdx",
                                         "DATA/_A1B2C3D.idx", "DATA/7temp.dbf",    "KEYS.FKY"};
    // Close to the names above, but with another extension, another pattern or in another folder:
    // KEYS.FKY goes from the program folder while DATA/keys.fky stays.
    const std::vector<std::string> staying{"DATA/_A1B2C3D.xls", "DATA/2019.pdf", "DATA/rm3_head.dbf",
                                           "DATA/keys.fky", "_mine.dbf"};
    for (const auto& names : {going, staying})
        for (const std::string& name : names)
            support::writeFile(name);
    // A work table that somebody is still using stays, and it is not worth a message.
    tables::createTable(file("_BUSY123"), {tables::character("a", 1)});
    const Cursor exporting(file("_BUSY123"));

    EXPECT_THAT(reindex().told, IsEmpty());
    for (const std::string& name : going)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : staying)
        EXPECT_TRUE(fs::exists(name)) << name;
    EXPECT_TRUE(fs::exists(file("_BUSY123")));
}

TEST_F(ReindexTest, NoFailureOrDeathDuringAPackLosesARecord) {
    // Leaves town as the only table, so the file calls that are made to fail concern its packing
    // and indexing.
    fs::remove_all("DATA");
    fs::create_directory("DATA");
    tables::removeTable("Dfilter.dbf");
    tables::createTable(file("town"), roads::townTable().fields, roads::townTable().tags);
    for (const char* unit : {"D", "C", "B", "A"})
        append(file("town"), {{{"unit", unit}, {"notes", std::string(300, *unit)}}});
    // Leaves C and A visible. The memo of each record is 300 times its own letter, so a memo
    // joined to the wrong record would show.
    markDeleted(file("town"), 1);
    markDeleted(file("town"), 3);
    const Rows visible = support::visibleRows(file("town"));
    // Finished means packed to two records, with both tags present and agreeing with the records.
    const auto isFinished = [] {
        Cursor town(file("town"));
        return town.recordCount() == 2 && town.tags().size() == 2 && support::tagsEqualRecords(file("town"));
    };

    failEachCall([&](support::FailingFiles& files, auto) {
        // A run may fail, but it must say so: one that told nothing has to have finished. The
        // visible rows must be the same in either case.
        const bool seemedComplete = reindex(&files).told.empty();
        EXPECT_EQ(support::visibleRows(file("town")), visible);
        EXPECT_TRUE(!seemedComplete || isFinished());

        // Whatever the struck run left behind, the next one with working files must complete the
        // job.
        EXPECT_THAT(reindex().told, IsEmpty());
        EXPECT_EQ(support::visibleRows(file("town")), visible);
        EXPECT_TRUE(isFinished());
    });
}

} // namespace
