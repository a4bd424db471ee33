/*
 * Changes a small table through cursors, often two on the same file, and checks what reaches the
 * disk. A cursor opened with true as its second argument holds its changes until update(), while
 * the others write at once. Refused changes are checked by comparing the files' bytes before and
 * after, and accepted ones mostly by tagsEqualRecords, which compares the index with the records.
 * Some tests patch the files directly to stand for other programs that write to them.
 */
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/posts.hpp"

namespace tables {
namespace {

using Changing = Posts;
using support::shownRecords;

TEST_F(Changing, TextIsCutButANumberTooWideChangesNothing) {
    Cursor cursor = open();
    cursor.set({{"name", "Señor Álamo"}, {"feet", 999.94}});
    EXPECT_EQ(open().text("name"), "Señor Ál");
    EXPECT_EQ(open().number("feet"), 999.9);
    const std::string before = allBytes();
    // The field is five characters wide with one decimal: 999.94 is stored as 999.9, but 999.95
    // rounds to 1000.0, which needs six, as does -100.0. The name ELM would fit, yet it must not
    // be saved without the number.
    EXPECT_THAT([&] { cursor.set({{"name", "ELM"}, {"feet", 999.95}}); }, throwsNaming("feet"));
    EXPECT_THAT([&] { cursor.append({{"feet", -100}}); }, throwsNaming("feet"));
    EXPECT_THAT([&] { cursor.set("name", 1); }, throwsNaming("name"));
    EXPECT_EQ(cursor.text("name"), "Señor Ál");
    EXPECT_EQ(allBytes(), before);
}

TEST_F(Changing, AnUnbufferedChangeKeepsWhatAnotherSavedMeanwhile) {
    Cursor cursor = open();
    open().set({{"name", "ELM"}, {"feet", 1}});
    // The cursor was opened before the other's save, so writing back a whole record from that time
    // would undo ELM. Only feet may be written.
    cursor.set("feet", 10);
    EXPECT_EQ(cursor.get("name"), Value("ELM"));
    EXPECT_EQ(open().get("feet"), Value(10));
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

TEST_F(Changing, ARefusedUpdateWritesNothingAndAForcedOneOnlyItsOwnFields) {
    Cursor mine = open({}, true);
    mine.append({{"name", "ELM"}, {"note", "new"}});
    mine.goTo(1);
    mine.set("note", "mine");
    mine.goTo(2);
    mine.set({{"name", "MINE"}, {"feet", 20}});
    Cursor other = open();
    other.goTo(2);
    other.set({{"name", "THEIRS"}, {"feet", 77}});

    // Record 2 is the one in conflict, but the refusal must also hold back the note of record 1
    // and the appended row.
    const std::string before = allBytes();
    EXPECT_EQ(mine.checkUpdate(), Update::ChangedByAnother);
    EXPECT_EQ(mine.update(), Update::ChangedByAnother);
    EXPECT_EQ(allBytes(), before);

    EXPECT_EQ(mine.update(Conflict::Overwrite), Update::Saved);
    other.goTo(2);
    // The forced update puts MINE over THEIRS, but feet stays at the other's 77: the 20 set above
    // does not count as a change of its own.
    EXPECT_EQ(other.row(), (Row{{"name", "MINE"}, {"feet", 77}, {"note", "About ASH"}}));
    EXPECT_EQ(other.recordCount(), 6U);
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

TEST_F(Changing, AMemoRewrittenInPlaceByASiblingIsAConflict) {
    Cursor mine = open({}, true);
    mine.set("note", "mine");
    // Five letters replace five in the memo file, so the record in the table stays the same byte
    // for byte. The conflict shows only if the memo's text is compared too.
    patch("posts.fpt", support::readFile("posts.fpt").find("About"), "Their");
    EXPECT_EQ(mine.update(), Update::ChangedByAnother);
}

TEST_F(Changing, AppendedRowsKeepTheirNumbersUntilTheyAreSavedAfterAnothers) {
    Cursor mine = open("name", true);
    for (const char* name : {"ALDER", "DROPPED", "PINE"})
        mine.append({{"name", name}});
    open().append({{"name", "THEIRS"}});
    // The new rows are numbered 6, 7 and 8 after the five in the table, although THEIRS is already
    // saved as record 6. This cursor does not show that record yet.
    EXPECT_EQ(shownRecords(mine), (Records{6, 2, 4, 1, 5, 7, 3, 8}));

    mine.goTo(7);
    mine.revertRecord();
    EXPECT_TRUE(mine.eof());
    // With DROPPED gone, PINE moves up from 8 to 7. The update then finds 6 taken by THEIRS, so
    // ALDER is saved as 7 and PINE as 8, and the cursor follows its row to the new number.
    mine.goTo(7);
    EXPECT_TRUE(mine.isNewRecord());
    ASSERT_EQ(mine.update(), Update::Saved);
    EXPECT_EQ(mine.recordNumber(), 8U);
    EXPECT_EQ(mine.get("name"), Value("PINE"));
    EXPECT_EQ(shownRecords(mine), (Records{7, 2, 4, 1, 5, 3, 8, 6}));
}

TEST_F(Changing, ManyRowsAreUpdatedAtOnceUnlessOneIsLocked) {
    // Seven doublings turn 5 records into 5 × 128 = 640.
    Cursor mine = open({}, true);
    for (int doublings = 0; doublings < 7; ++doublings)
        mine.appendFrom(mine);
    // The walk has no order set, so changing names does not move rows under it. The multiplication
    // scatters the names, 919 for record 1 and 838 for record 2, and since they all start with a
    // digit the select below finds all 640.
    for (mine.goTop(); !mine.eof(); mine.skip())
        mine.set("name", std::to_string(mine.recordNumber() * 7919 % 1000));
    Cursor other = open();
    ASSERT_TRUE(other.lock());
    EXPECT_EQ(mine.update(), Update::Locked);
    other.unlock();
    EXPECT_EQ(mine.update(), Update::Saved);
    EXPECT_EQ(other.select("name < 'A'").recordCount(), 640U);
    // The lock can be had again, so the update has left none of its own on that row.
    EXPECT_TRUE(other.lock());
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

TEST_F(Changing, ATagThatWeCannotEvaluateIsWalkedAndForbidsWriting) {
    const std::string index = support::readFile("posts.cdx");
    // Only the expressions are patched and the keys stay as they were, so walking and seeking
    // still work from what is stored. A write would need a new key, and is refused even for note,
    // which neither expression reads.
    patch("posts.cdx", index.find("name"), "SOUNDEX(name)");
    patch("posts.cdx", index.find("feet"), "ABS(feet)");
    Cursor cursor = open("name");
    EXPECT_EQ(shownRecords(cursor), (Records{2, 4, 1, 5, 3}));
    EXPECT_TRUE(cursor.seek("OAK"));
    cursor.setOrder("feet");
    EXPECT_TRUE(cursor.seek(20));
    cursor.goTo(4);
    cursor.skip();
    EXPECT_EQ(cursor.recordNumber(), 3U);
    EXPECT_THAT([&] { cursor.set("note", "x"); }, throwsNaming("SOUNDEX"));
}

// As a program that does not keep the index leaves a table that it appends to after a pack emptied it.
TEST_F(Changing, RecordsAppendedWithoutKeysToAnEmptyTableAreKeyed) {
    createTable("empty.dbf", fields, tags);
    // The records are put into the table while its index still has no keys. Opening must add them
    // without listing a finding.
    support::writeFile("empty.dbf", support::readFile(file));
    support::writeFile("empty.fpt", support::readFile("posts.fpt"));
    Cursor cursor("empty.dbf");
    cursor.setOrder("name");
    EXPECT_EQ(shownRecords(cursor), (Records{2, 4, 1, 5, 3}));
    EXPECT_THAT(cursor.findings(), testing::IsEmpty());
    EXPECT_NO_THROW(cursor.append({{"name", "ELM"}}));
    EXPECT_TRUE(support::tagsEqualRecords("empty.dbf"));
}

// A record changed without its key, as a sibling that died or a torn write leaves it, is not rebuilt over:
// that would hide it. Indexing again mends it.
TEST_F(Changing, ATagThatASiblingLeftStaleIsReportedUntilIndexedAgain) {
    patch(file, support::readFile(file).find("BIRCH"), "LARCH");
    const std::string index = support::readFile("posts.cdx");
    EXPECT_THAT([&] { open().set("name", "ELM"); }, throwsNaming("posts.cdx"));
    EXPECT_EQ(support::readFile("posts.cdx"), index);
    // Building the tags replaces the stale key of BIRCH by one for LARCH. The HeldTable is a
    // temporary, gone before the next statement opens the table.
    HeldTable(file).buildTags(tags);
    open().set("name", "ELM");
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

// Records appended without keys, and then one with its key by a program that keeps the index: the last record
// answers, but the first after those that we keyed does not. Here the tag's condition keeps them out, until
// they are changed behind the index's back.
TEST_F(Changing, RecordsWithoutKeysBeforeOneWithItsKeyAreFoundByTheFirstAfterThoseWeKeyed) {
    HeldTable(file).buildTags({{"name", "name", "feet > 0"}});
    {
        // Records 6 to 8 have no feet and so get no key, while record 9 gets one. The block ends
        // the cursor before the files are rewritten.
        Cursor cursor = open();
        for (const int feet : {0, 0, 0, 60})
            cursor.append({{"name", "PINE"}, {"feet", feet}});
    }
    std::string index = support::readFile("posts.cdx");
    putLittleEndian(index, 1008, 4, 5); // the tags as we last wrote them, over the first five records
    support::writeFile("posts.cdx", index);
    std::string table = support::readFile(file);
    const std::size_t start = littleEndian(table, 8, 2);
    const std::size_t length = littleEndian(table, 10, 2);
    // The name's 8 characters follow the deletion mark, so feet starts at offset 9. Its five
    // characters become " 70.0", which meets the tag's condition although no key was written.
    for (std::size_t record = 6; record <= 8; ++record)
        table.replace(start + (record - 1) * length + 9, 5, " 70.0");
    support::writeFile(file, table);

    Cursor cursor = open("name");
    EXPECT_EQ(shownRecords(cursor).size(), 9U);
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

TEST_F(Changing, AppendingFromATableGoesByFieldNameAndIsAllOrNothing) {
    createTable("other.dbf", {numeric("extra", 3, 0), character("note", 20), numeric("feet", 9, 2),
                              character("name", 12)});
    Cursor other("other.dbf");
    // The fields differ from those of the posts in order and width: the name is cut to SYCAMORE,
    // 1.26 is rounded to 1.3, and extra has no counterpart there.
    other.append({{"name", "SYCAMORE TWO"}, {"feet", 1.26}, {"note", "tall"}});
    other.append({{"name", "DELETED"}});
    other.remove();
    other.append({{"name", "HUGE"}, {"feet", 5000}, {"note", "too long"}});

    Cursor cursor = open();
    const std::string before = allBytes();
    // The 5000 of the last record is too wide, and the first record, which fits, must not stay
    // behind.
    EXPECT_THAT([&] { cursor.appendFrom(other); }, throwsNaming("feet"));
    EXPECT_EQ(allBytes(), before);

    // One is added, as the condition leaves out HUGE and the removed record is not taken.
    EXPECT_EQ(cursor.appendFrom(other, "name <> 'HUGE'"), 1U);
    cursor.goBottom();
    EXPECT_EQ(cursor.row(), (Row{{"name", "SYCAMORE"}, {"feet", 1.3}, {"note", "tall"}}));
    Cursor same = open("name");
    EXPECT_EQ(cursor.appendFrom(same), 6U);
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

// More than a pass reads ahead at once, and more than a save holds: the new records are neither met again
// nor kept from the reader by the save's hold on the index.
TEST_F(Changing, ATableAppendedToItselfInPartsTakesEachRecordOnce) {
    Cursor cursor = open();
    // Doubling from 5 records first passes 60,000 at 5 × 16,384 = 81,920.
    while (cursor.select({}).recordCount() < 60'000)
        cursor.appendFrom(cursor);
    const RecordNumber shown = cursor.select({}).recordCount();
    // The limit is one byte more than a thousand records take, so the rows are saved in many parts
    // while the source is still being read.
    Cursor inParts(file, {.holding = {.newRecords = 1000 * recordLength(file) + 1}});
    EXPECT_EQ(inParts.appendFrom(cursor), shown);
    // Read in the order of the name tag, to which the append adds keys meanwhile, so the new rows
    // could turn up ahead of the reader. Only the 2 × 81,920 = 163,840 there at the start may be
    // taken.
    Cursor inOrder = open("name");
    EXPECT_EQ(inParts.appendFrom(inOrder), 2 * shown);
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

} // namespace
} // namespace tables
