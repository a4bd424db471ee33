/*
 * Sets rival openings of one small table against each other and checks who is refused, who waits
 * and what each sees afterwards. A rival is either another Cursor or HeldTable, or a file opened
 * directly whose byte ranges are locked by hand, as another program or a slow writer would. A
 * refused write shows as InUse, or as Update::Locked when a buffered cursor saves.
 */
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/posts.hpp"
#include "support/files/slow_files.hpp"

#include <optional>
#include <thread>

namespace tables {
namespace {

using Locks = Posts;

TEST_F(Locks, AnExclusiveOpeningAndAnyOtherExcludeEachOther) {
    {
        // The block ends this opening before the table is held below, where it would still be in
        // the way.
        const Cursor shared = open();
        EXPECT_THROW(Cursor(file, {.exclusive = true}), InUse);
        EXPECT_THROW(HeldTable{file}, InUse);
        EXPECT_THROW(createTable(file, fields), InUse);
        EXPECT_THROW(removeTable(file), InUse);
    }
    HeldTable held(file);
    held.pack();
    held.buildTags(tags);
    EXPECT_THROW(open(), InUse);
}

TEST_F(Locks, ARecordStaysLockedThroughItsHoldersWritesAndOthersClosing) {
    Cursor holder = open();
    open().set("feet", 1);
    ASSERT_TRUE(holder.lock());
    // The holder opened before another opening wrote the 1, so it must see the record as it stands
    // once locked.
    EXPECT_EQ(holder.number("feet"), 1);
    holder.set("feet", 2);

    Cursor other = open({}, true);
    EXPECT_FALSE(other.lock());
    EXPECT_THROW(open().set("feet", 3), InUse);
    other.set("feet", 4);
    // The opening refused above has closed by now, and that must not free the holder's record:
    // POSIX record locks, for one, go when their process closes any descriptor of the file.
    EXPECT_EQ(other.update(), Update::Locked);
    open().append();

    holder.unlock();
    EXPECT_EQ(other.update(), Update::Saved);
}

// As a large import of ours on a slow share leaves the table between the two writes of a part.
TEST_F(Locks, RecordsOfAWriterThatHoldsTheHeaderLongerThanTheWaitAreNoDamage) {
    // Without an index the header is locked at 0x40000000 instead of 0x7FFFFFFE, and the raw
    // records written below need no keys.
    HeldTable(file).dropIndex();
    const auto writer = orSystem(nullptr).open(file, Access::Update, Sharing::Shared);
    ASSERT_TRUE(writer->tryLock({0x40000000}, Sharing::Exclusive));
    std::string table = support::readFile(file);
    const std::size_t start = littleEndian(table, 8, 2);
    const std::size_t length = littleEndian(table, 10, 2);
    const std::string records = table.substr(start, 2 * length) + '\x1A';
    // Copies of records 1 and 2 go over the old end mark, at 129 + 5 * 24 = 249, while the header
    // still counts 5.
    writer->write(start + 5 * length, records);

    Cursor reader = open();
    EXPECT_EQ(reader.recordCount(), 5);
    EXPECT_THAT(reader.findings(), testing::IsEmpty());
    table = support::readFile(file);
    putLittleEndian(table, 4, 4, 7);
    writer->write(4, table.substr(4, 4));
    writer->unlock({0x40000000});

    EXPECT_EQ(reader.recordCount(), 7);
    EXPECT_EQ(support::shownRecords(reader).size(), 7U);
    EXPECT_THAT(reader.findings(), testing::IsEmpty());
    reader.goTo(6);
    EXPECT_NO_THROW(reader.set("feet", 1));
    EXPECT_NO_THROW(reader.append({{"name", "ELM"}}));
    EXPECT_EQ(reader.recordCount(), 8);
}

// A large import of ours on a slow share: its first part lies past the count for longer than a reader waits
// for the header. The reader then waits for the index, which the import holds until its keys are written.
TEST_F(Locks, AReaderThatJudgedTheCountWhileOurImportHeldTheHeaderSeesAndKeysItsRecordsOnceItIsDone) {
    support::SlowFiles slow(file, "posts.cdx"); // lets the import go on once the reader waits for the index
    Update written = Update::Locked;
    std::thread importing([&] {
        // Room for two records of 24 bytes makes the import write its four records in more than
        // one part.
        Cursor importer(file, {.files = &slow, .holding = {.newRecords = 2 * 24}});
        importer.setBuffered(true);
        for (const std::string name : {"ELM", "FIR", "YEW", "PINE"})
            importer.append({{"name", name}, {"feet", 5}});
        written = importer.update();
    });
    EXPECT_TRUE(slow.awaitHeldWrite());
    std::optional<Cursor> reader;
    // Expected, not asserted: leaving the test here would destroy a thread that is not yet joined,
    // which ends the program.
    EXPECT_NO_THROW(
        reader.emplace(file, OpenOptions{.files = &slow, .patience = std::chrono::milliseconds(200)}));
    slow.letGo();
    importing.join();
    ASSERT_TRUE(reader);

    EXPECT_EQ(written, Update::Saved);
    EXPECT_EQ(reader->recordCount(), 9);
    reader->setOrder("name");
    // ELM, FIR, YEW and PINE became records 6 to 9 in that order, so by name record 9 comes before
    // record 8.
    EXPECT_EQ(support::shownRecords(*reader), (Records{2, 4, 1, 5, 6, 7, 3, 9, 8}));
    EXPECT_THAT(reader->findings(), testing::IsEmpty());
    reader->goTo(6);
    EXPECT_NO_THROW(reader->set("feet", 1));
    EXPECT_NO_THROW(reader->append({{"name", "ASPEN"}}));
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

// Another program's long import holds the index for as long as it writes.
TEST_F(Locks, AnOpeningWhileAnotherProgramWritesTheIndexSaysToTryAgainOnceItIsDone) {
    const auto importer = orSystem(nullptr).open("posts.cdx", Access::Update, Sharing::Shared);
    ASSERT_TRUE(importer->tryLock({0x7FFFFFFE}, Sharing::Exclusive));
    EXPECT_THAT(
        [&] {
            Cursor reader(file, {.patience = std::chrono::milliseconds(100)});
            reader.setOrder("name");
            reader.goTop();
        },
        throwsNaming("Another program is writing the table posts.dbf. Please try again when it is done."));
    importer->unlock({0x7FFFFFFE});
    Cursor reader(file, {.patience = std::chrono::milliseconds(100)});
    reader.setOrder("name");
    EXPECT_NO_THROW(reader.goTop());
}

TEST_F(Locks, AreWhereTheSiblingProgramsTakeThem) {
    Cursor posts = open();
    copyTable(posts, "plain.dbf");
    const std::uint64_t secondRecord = 129 + 24;
    enum Blocks { Nothing, Appending, Changing, Both };
    // With an index, record 2 is locked at 0x7FFFFFFE - 2; without one, at 0x40000000 plus its
    // offset in the file, 129 + 24 = 153. The wide ranges leave out the header's own byte, ending
    // at 0x7FFFFFFD or beginning at 0x40000001, and still block an append as well as a change.
    const struct {
        const char* table;
        const char* locked;
        ByteRange range;
        Blocks blocks;
    } cases[] = {{"posts.dbf", "posts.dbf", {0x7FFFFFFE}, Appending},
                 {"posts.dbf", "posts.dbf", {0x7FFFFFFE - 2}, Changing},
                 {"posts.dbf", "posts.dbf", {0x7FFFFFFE - 3}, Nothing},
                 {"posts.dbf", "posts.dbf", {0x77FFFFFF, 0x07FFFFFF}, Both},
                 {"posts.dbf", "posts.cdx", {0x7FFFFFFE}, Both},
                 {"posts.dbf", "posts.fpt", {0}, Both},
                 {"plain.dbf", "plain.dbf", {0x40000000}, Appending},
                 {"plain.dbf", "plain.dbf", {0x40000000 + secondRecord}, Changing},
                 {"plain.dbf", "plain.dbf", {0x40000000 + secondRecord + 24}, Nothing},
                 {"plain.dbf", "plain.dbf", {0x40000001, 0x3FFFFFFD}, Both}};
    int round = 0;
    for (const auto& each : cases) {
        // Opened before the range is locked, so that only the writes below can meet the lock.
        Cursor cursor(each.table, {.patience = std::chrono::milliseconds(1)});
        const auto sibling = orSystem(nullptr).open(each.locked, Access::Update, Sharing::Shared);
        ASSERT_TRUE(sibling->tryLock(each.range, Sharing::Exclusive));
        // Values in braces are evaluated from left to right, so both fields get the new round's
        // number.
        const Row values{{"feet", ++round}, {"note", std::to_string(round)}};
        int blocked = Nothing;
        try {
            cursor.append(values);
        } catch (const InUse&) {
            blocked |= Appending;
        }
        try {
            cursor.goTo(2);
            cursor.set(values);
        } catch (const InUse&) {
            blocked |= Changing;
        }
        EXPECT_EQ(blocked, each.blocks) << "case " << round;
    }
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

} // namespace
} // namespace tables
