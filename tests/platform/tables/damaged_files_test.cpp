/*
 * Breaks the files of small tables byte by byte and checks how reading and writing respond. The
 * tests work out offsets from the sound bytes, patch, cut or rewrite a file, then run cursors over
 * it. They expect an error or finding that names the damaged file or record, and bytes that a
 * refused write has left alone. Many tests loop over cases that share the files on disk, so the
 * sound bytes are put back, or the tags built again, before the next case. The last two feed
 * randomly damaged and shortened files to a common exercise.
 */
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/index/page_cache.hpp"
#include "platform/tables/posts.hpp"
#include "platform/tables/text.hpp"
#include "support/files/exercise.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <random>

namespace tables {
namespace {

using namespace std::string_literals;
using support::readFile;
using DamagedFiles = Posts;

TEST_F(DamagedFiles, GiveAnErrorThatNamesTheFile) {
    // The header of the tag name lies at byte 1024 of the index, and its first four bytes, low
    // byte first, give the offset of the root page.
    const std::size_t nameHeader = 1024;
    const std::size_t root = littleEndian(readFile("posts.cdx"), nameHeader, 4);
    // An inner page with one entry that leads back to itself: two bytes of kind, two of key count,
    // both links at 0xFFFFFFFF for none, then a key of 8 bytes and a record number of 4. The dots
    // at 12 + 8 + 4 = 24 are the child pointer, which is stored high byte first, unlike the
    // header's numbers.
    std::string loop = "\1\0\1\0"s + std::string(8 + 8 + 4, '\xFF') + "....";
    putBigEndian(loop, 24, 4, root);
    const struct {
        const char* what;
        Path file;
        std::size_t at;
        // Cases that write zeros need the s suffix: a plain literal would end at its first zero
        // and give an empty string, which cuts the file instead of patching it.
        std::string bytes; // none to cut the file off there
    } cases[] = {{"empty table", file, 0},
                 {"header cut short", file, 70},
                 {"records cut short", file, 200},
                 {"unknown form", file, 0, "P"},
                 {"huge count", file, 4, "\xFF\xFF\xFF\xFF"},
                 {"no header length", file, 8, "\0\0"s},
                 {"wrong record length", file, 10, "\1"},
                 {"field without width", file, 48, "\0"s},
                 {"memo header cut short", "posts.fpt", 5},
                 {"no block size", "posts.fpt", 6, "\0\0"s},
                 {"memos past the end", "posts.fpt", 600},
                 {"huge memo", "posts.fpt", 516, "\xFF\xFF\xFF\xF0"},
                 {"index cut short", "posts.cdx", root + 100},
                 {"no key length", "posts.cdx", nameHeader + 12, "\0\0"s},
                 {"root past the end", "posts.cdx", nameHeader + 2, "\x7F"},
                 {"too many keys", "posts.cdx", root + 2, "\xFF\xFF"},
                 {"key of no record", "posts.cdx", root + 24, "\xEE"},
                 {"page that is its own child", "posts.cdx", root, loop}};
    for (const auto& each : cases) {
        const std::string sound = readFile(each.file);
        each.bytes.empty() ? support::writeFile(each.file, sound.substr(0, each.at))
                           : patch(each.file, each.at, each.bytes);
        // A count that the records do not bear out is found by a write, which it keeps from the file.
        const auto readAllAndAppend = [&] {
            // Opened inside the lambda, so that an error from the opening counts as well, and in
            // the order of a tag, so that the walk reads the index along with the table and its
            // memos.
            Cursor cursor = open("name");
            for (; !cursor.eof(); cursor.skip())
                cursor.row();
            cursor.append({{"name", "ELM"}});
        };
        EXPECT_THAT(readAllAndAppend, throwsNaming(pathText(each.file))) << each.what;
        // Only the file of this case goes back, so the case relies on the others being unchanged
        // when its write is refused.
        support::writeFile(each.file, sound);
    }
}

TEST_F(DamagedFiles, InTheIndexAreFoundAndKeepTheTableFromChangesUntilItIsIndexedAgain) {
    {
        Cursor cursor = open({}, true);
        // 7919 shares no factor with 1000, so the 300 names are distinct and arrive out of order:
        // N0, N919, N838 and so on.
        for (int n = 0; n < 300; ++n)
            cursor.append({{"name", "N" + std::to_string(n * 7919 % 1000)}, {"feet", n}});
        ASSERT_EQ(cursor.update(), Update::Saved);
    }
    // All three files are kept, because every case ends with a rebuild and an append that change
    // them. Putting the same bytes back also keeps the offsets computed below valid.
    std::map<std::string, std::string> sound;
    for (const std::string name : {"posts.dbf", "posts.fpt", "posts.cdx"})
        sound[name] = readFile(name);
    const std::string& index = sound["posts.cdx"];
    const std::size_t nameHeader = 1024;
    const std::size_t keyLength = 8;
    const std::size_t root = littleEndian(index, nameHeader, 4);
    // Bit 0 of a page's first byte marks a root and bit 1 a leaf. A tree of a single page would
    // have both and give 3, and then there would be no second leaf to damage.
    ASSERT_EQ(index[root] & 3, 1) << "the tag name has a root above its leaves";
    // Entries start at byte 12 of a page and take 8 + 4 + 4 = 16 bytes here: key, record number,
    // child. The second one starts at root + 28, so its child pointer is at root + 40.
    const std::size_t secondLeaf = bigEndian(index, root + 12 + (keyLength + 8) + keyLength + 4, 4);
    ASSERT_EQ(index[secondLeaf] & 3, 2);
    // The expression's text lies in the second half of the 1024-byte header, at the offset stored
    // at byte 508. Its length, with the closing zero, is at byte 510, so the case that writes
    // name+name also sets that to 10.
    const std::size_t expression = nameHeader + 512 + littleEndian(index, nameHeader + 508, 2);
    std::string leafPointer(4, '\0');
    // The header stores its root low byte first, so the leaf's offset, read high byte first from
    // the entry, has to be turned round.
    putLittleEndian(leafPointer, 0, 4, secondLeaf);

    const struct {
        const char* what;
        // A case may need several patches at once: a new expression whose stored length stayed the
        // old one would be a different damage.
        std::vector<std::pair<std::size_t, std::string>> patches;
    } cases[] = {
        {"a root that is one of its leaves", {{nameHeader, leafPointer}}},
        {"a wider key expression", {{expression, "name+name\0"s}, {nameHeader + 510, "\x0A\0"s}}},
        {"random bytes among the entries of a leaf", {{secondLeaf + 30, "\x5A\x13\xC7\x88\x01\xF2"}}},
        {"random bytes among the keys of a leaf", {{secondLeaf + 480, "\x5A\x13\xC7\x88\x01\xF2"}}},
        {"a directory without tags", {{littleEndian(index, 0, 4) + 2, "\0\0"s}}},
    };
    for (const auto& each : cases) {
        for (const auto& [at, bytes] : each.patches)
            patch("posts.cdx", at, bytes);
        // Walks the whole tag and then seeks 43 of the names. The error for a missed seek does not
        // name the index, so a search that quietly finds nothing fails the expectation on damaged
        // files just as it does after the rebuild.
        const auto readAll = [&](Cursor& cursor) {
            cursor.setOrder("name");
            for (cursor.goTop(); !cursor.eof(); cursor.skip())
                cursor.row();
            // As a clerk's search would.
            for (int n = 0; n < 300; n += 7)
                if (!cursor.seek("N" + std::to_string(n * 7919 % 1000)))
                    throw Error("A seek missed.");
        };
        {
            Cursor cursor = open();
            EXPECT_THAT([&] { readAll(cursor); }, throwsNaming("posts.cdx")) << each.what;
            EXPECT_THAT(
                [&] {
                    // Comes after the walk has met the damage: the refusal must now say what lifts
                    // it, rather than report the damage afresh.
                    cursor.append({{"name", "ELM"}});
                },
                throwsNaming("until it is indexed again"))
                << each.what;
            // Without an order the records are read from the table alone: the 5 that the fixture
            // starts with and the 300 added above.
            cursor.setOrder({});
            EXPECT_EQ(support::shownRecords(cursor).size(), 305U)
                << each.what << ": the records stay readable";
        }
        {
            // Opened without its index, the table has nothing to report and shows every record,
            // but an append is refused, since it could not add the keys.
            Cursor unindexed(file, {.withoutIndex = true});
            EXPECT_THAT(unindexed.findings(), testing::IsEmpty())
                << each.what << ": nothing of the index is judged";
            EXPECT_EQ(support::shownRecords(unindexed).size(), 305U) << each.what;
            EXPECT_THAT([&] { unindexed.append({{"name", "ELM"}}); }, throwsNaming("read-only")) << each.what;
        }
        // Builds the tags from the records, which were never damaged, so the same walk, seeks and
        // append must then succeed.
        HeldTable(file).buildTags(tags);
        {
            Cursor cursor = open();
            EXPECT_NO_THROW(readAll(cursor)) << each.what;
            EXPECT_NO_THROW(cursor.append({{"name", "ELM"}})) << each.what;
        }
        for (const auto& [name, bytes] : sound)
            support::writeFile(name, bytes);
    }
}

// Only what a dead save of ours or records appended without keys explain is rebuilt. A record torn into
// garbage in a key field is found by its keys.
TEST_F(DamagedFiles, ARecordTornInAKeyFieldIsReportedAndNotChanged) {
    const std::string table = readFile(file);
    // The table's header gives its own length at byte 8 and the length of a record at byte 10.
    // Records count from 1, so record n starts at start + (n - 1) * length.
    const std::size_t start = littleEndian(table, 8, 2);
    const std::size_t length = littleEndian(table, 10, 2);
    const struct {
        const char* what;
        RecordNumber torn;
        // Runs before an append in the same expectation. A change that is itself refused ends it
        // there, and one that does nothing leaves the append to be refused.
        std::function<void(Cursor&)> change;
    } cases[] = {
        {"the last record, by the opening alone", 5, [](Cursor&) {}},
        {"a change of it in another field", 3,
         [](Cursor& cursor) {
             cursor.set({{"feet", 99}});
         }},
        {"a change of it in a field that no tag uses", 3,
         [](Cursor& cursor) {
             cursor.set({{"note", "Leaning"}});
         }},
        {"a change of it in that field", 3,
         [](Cursor& cursor) {
             cursor.set({{"name", "ELM"}});
         }},
    };
    // Read once and not written back between cases, since each case checks that the index still
    // has these bytes.
    const std::string index = readFile("posts.cdx");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        // What was learned of damage in the index outlasts the cursor that found it, so it is
        // dropped here. Otherwise a later case could be refused because of an earlier one and
        // prove nothing.
        PageCache::forgetDamage("posts.cdx");
        support::writeFile(file, table);
        // The 1 skips the deletion flag, so the bytes fall at the start of the field name, which a
        // tag is keyed on. For record 3 that is start + 2 * length + 1.
        patch(file, start + (each.torn - 1) * length + 1, "BI\x7F\x7F\x7F"); // garbage; zeros are below
        const std::string torn = readFile(file);
        {
            Cursor cursor = open();
            // Stands outside the expectation, so moving to the torn record must itself succeed;
            // only the writes may be refused.
            cursor.goTo(each.torn);
            EXPECT_THAT(
                [&] {
                    each.change(cursor);
                    cursor.append({{"name", "ELM"}});
                },
                throwsNaming("posts.cdx"));
            EXPECT_THAT(cursor.findings(), testing::Not(testing::IsEmpty()));
        }
        EXPECT_EQ(readFile("posts.cdx"), index) << "the index was rebuilt to fit the record";
        EXPECT_EQ(readFile(file), torn);
    }
}

// A write checks what it changes as a read would: a page that a link leads it to, and an inner page against
// all of its children, even those off its own way down. Refused, it writes nothing at all.
TEST_F(DamagedFiles, InTheIndexKeepAWriteFromChangingAnything) {
    {
        Cursor cursor = open({}, true);
        for (int n = 0; n < 3000; ++n) {
            // Adding 10000 and dropping the first digit pads each number to four digits: n = 0
            // gives N0000 and n = 1 gives N7919. Names of equal length sort as their numbers do,
            // and 7919 shares no factor with 10000, so none repeats.
            const std::string number = std::to_string(10000 + n * 7919 % 10000);
            cursor.append({{"name", "N" + number.substr(1)}, {"feet", n % 1000}});
        }
        ASSERT_EQ(cursor.update(), Update::Saved);
    }
    std::map<std::string, std::string> files;
    for (const std::string name : {"posts.dbf", "posts.fpt", "posts.cdx"})
        files[name] = readFile(name);
    const std::string& index = files["posts.cdx"];
    const std::size_t nameHeader = 1024;
    const std::size_t keyLength = 8;
    const std::size_t root = littleEndian(index, nameHeader, 4);
    ASSERT_EQ(index[root] & 3, 1) << "the tag name has a root above its leaves";
    std::vector<std::size_t> leaves;
    // Collects the leaves in key order from the root's entries. This holds only while the root
    // stands directly above the leaves, which the checks below confirm for the first of them.
    for (std::size_t i = 0; i < littleEndian(index, root + 2, 2); ++i)
        leaves.push_back(bigEndian(index, root + 12 + i * (keyLength + 8) + keyLength + 4, 4));
    ASSERT_GE(leaves.size(), 8U);
    ASSERT_EQ(index[leaves.front()] & 3, 2);

    // Each leaf's right link passes over the leaf beside it, to one whose left link does not lead back.
    std::string skipping = index;
    // The link to the next leaf is at byte 8 of a page, low byte first. Leaf 0 now leads to leaf
    // 2, whose own left link still names leaf 1. The last two leaves keep their links.
    for (std::size_t i = 0; i + 2 < leaves.size(); ++i)
        putLittleEndian(skipping, leaves[i] + 8, 4, leaves[i + 2]);
    // The root's first entry falls below the last key of its child, far from where the greatest key goes.
    std::string below = index;
    // Replaces the key and record number, 8 + 4 bytes, and leaves the child pointer that follows
    // them, so the entry still leads to the right leaf.
    below.replace(root + 12, keyLength + 4, "N0000   \0\0\0\1"s);

    // The root's first entry names a later record than the last entry under its child, where a write that
    // changed that child would put the right one.
    std::string above = index;
    // Only the record number changes, to 0x00FFFFFF or 16,777,215, far above the 3,005 records
    // here; the key stays equal to the last one under the child.
    above.replace(root + 12 + keyLength, 4, "\0\xFF\xFF\xFF"s);

    const auto appendMany = [&] {
        Cursor cursor = open({}, true);
        // The names run from N50000 to N5000199, which just fits the 8 bytes of a key. All sort
        // between N5000 and N5001, so they crowd into one place and split the leaf there.
        for (int n = 0; n < 200; ++n)
            cursor.append({{"name", "N5000" + std::to_string(n)}});
        // An update that ends without saving is turned into an error, as the callers judge a write
        // only by what it throws. Its text names no file, so it cannot pass for the expected
        // refusal.
        if (cursor.update() != Update::Saved)
            throw Error("The records were not saved.");
    };
    // ZZ sorts after all the N names, so it becomes the last key of the last leaf and the root's
    // last entry has to follow it.
    const auto appendGreatest = [&] { open().append({{"name", "ZZ"}}); };
    // Equals a name that is already there and sorts next to it by record number, inside the first
    // leaf. Neither that leaf's last entry nor the root changes.
    const auto appendFirst = [&] { open().append({{"name", "N0000"}}); };
    // The second leaf holds the records after the root's first entry up to its second.
    const auto lastUnder = [&](std::size_t at) {
        return static_cast<RecordNumber>(bigEndian(index, root + 12 + at * (keyLength + 8) + keyLength, 4));
    };
    const Records byName = support::recordsInTag(file, "name");
    const auto first = std::ranges::find(byName, lastUnder(0));
    // Starts just after the record that ends the first leaf and includes the one that ends the
    // second. It is taken from the sound files, before any write moves the keys.
    const Records second(std::next(first), std::next(std::ranges::find(byName, lastUnder(1))));
    ASSERT_FALSE(second.empty());
    // Moves every key of the second leaf to the end of the tag within one save, so the leaf is
    // left empty and its neighbours have to be linked to each other.
    const auto emptySecond = [&] {
        Cursor cursor = open({}, true);
        for (const RecordNumber record : second) {
            cursor.goTo(record);
            cursor.set({{"name", "ZZ"}});
        }
        if (cursor.update() != Update::Saved)
            throw Error("The records were not saved.");
    };
    const struct {
        const char* what;
        // A reference to one of the strings built above, which outlive the loop; only the index is
        // ever replaced by it.
        const std::string& damaged;
        std::function<void()> write;
        const char* fault;
        // Whether the write, on sound files, alters the 512 bytes of the root page. It shows that
        // a case takes the way its name claims.
        bool changesRoot;
    } cases[] = {
        {"a leaf that splits, whose link is damaged", skipping, appendMany, "its pages are linked wrongly",
         true},
        {"a root whose last entry changes, with a damaged first entry", below, appendGreatest,
         "its keys are out of order", true},
        {"a root entry above the last one under its child, on the way", above, appendFirst,
         "its keys are out of order", false},
        {"a leaf that empties, whose links are damaged", skipping, emptySecond,
         "its pages are linked wrongly", true},
    };
    for (const auto& each : cases) {
        // Sound, the same write is taken, and changes the root where the damage is off its way.
        for (const auto& [name, bytes] : files)
            support::writeFile(name, bytes);
        EXPECT_NO_THROW(each.write()) << each.what;
        EXPECT_TRUE(support::tagsEqualRecords(file)) << each.what;
        EXPECT_EQ(readFile("posts.cdx").substr(root, 512) != index.substr(root, 512), each.changesRoot)
            << each.what;

        for (const auto& [name, bytes] : files)
            support::writeFile(name, name == "posts.cdx" ? each.damaged : bytes);
        // Taken after the damage is in place, so that the comparison covers all that a refused
        // write might have touched, including records and memos of a save with many changes.
        const std::string before = allBytes();
        EXPECT_THAT(each.write, testing::ThrowsMessage<Error>(testing::AllOf(testing::HasSubstr("posts.cdx"),
                                                                             testing::HasSubstr(each.fault))))
            << each.what;
        EXPECT_EQ(allBytes(), before) << each.what;
        // The write opens a new cursor, so the refusal outlasts the one that found the damage, and
        // its message now asks for indexing.
        EXPECT_THAT(each.write, throwsNaming("until it is indexed again")) << each.what;
        // Indexing again lifts that refusal; the next case begins with a write that has to
        // succeed.
        HeldTable(file).buildTags(tags);
    }
}

// A record damaged in itself is that record's damage: told with its number, shown as it is in every order,
// and kept as it is. Writes to the other records are taken whether or not the opening has read it.
TEST_F(DamagedFiles, ARecordDamagedInItselfIsToldAndKeptAndLeavesTheOthersAlone) {
    const std::size_t start = littleEndian(readFile(file), 8, 2);
    const std::size_t length = littleEndian(readFile(file), 10, 2);
    const struct {
        const char* what;
        RecordNumber record;
        // Byte 0 is the deletion flag, name takes bytes 1 to 8, and the numeric field starts at 9.
        // So 3 is inside the name, and the 8 bytes written at 1 cover all of it.
        std::size_t at; ///< in the record
        std::string bytes;
    } cases[] = {
        {"a deletion flag that is neither a blank nor *", 4, 0, "X"},
        {"zeros in a character field, as a write cut short leaves them", 3, 3, "\0\0\0\0\0\0"s},
        {"zeros in a numeric field", 2, 9, "\0\0\0\0\0"s},
        {"the last record torn, which is no record appended without keys", 5, 1, "BI\0\0\0\0\0\0"s},
    };
    std::map<std::string, std::string> sound;
    for (const std::string name : {"posts.dbf", "posts.fpt", "posts.cdx"})
        sound[name] = readFile(name);
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        for (const auto& [name, bytes] : sound)
            support::writeFile(name, bytes);
        patch(file, start + (each.record - 1) * length + each.at, each.bytes);
        // Reads the file anew at each call, so that the same lambda gives the bytes before the
        // writes and after them.
        const auto recordBytes = [&] {
            return readFile(file).substr(start + (each.record - 1) * length, length);
        };
        const std::string damaged = recordBytes();
        const std::string named = "record " + std::to_string(each.record);

        Cursor cursor = open();
        // The empty order is that of the records. The damaged record counts among the 5 in each
        // order, even where its deletion flag is unreadable.
        for (const std::string order : {"", "name", "feet"}) {
            cursor.setOrder(order);
            EXPECT_EQ(support::shownRecords(cursor).size(), 5U) << order;
        }
        EXPECT_TRUE(readFile("posts.cdx") == sound["posts.cdx"]) << "the tags were rebuilt around the record";
        EXPECT_THAT(cursor.findings(), testing::Contains(testing::AllOf(
                                           testing::Field(&Finding::found, testing::HasSubstr(named)),
                                           testing::Field(&Finding::mend, Finding::Mend::RestoreFile))));
        cursor.setOrder({});
        cursor.goTo(each.record);
        // A change of the damaged record is refused with its number, even though feet is not the
        // damaged field in most of the cases.
        EXPECT_THAT([&] { cursor.set({{"feet", 99}}); }, throwsNaming(named));

        const auto writeOthers = [&](Cursor& writer) {
            writer.setOrder({});
            writer.goTo(each.record == 1 ? 2 : 1);
            writer.set({{"feet", 77}});
            writer.set({{"note", "Leaning"}}); // a save of a memo
            writer.append({{"name", "ELM"}});
        };
        // Opened after the damage and used for writing without having walked the records, whereas
        // cursor has read them all and already refused a change.
        Cursor unread = open();
        EXPECT_NO_THROW(writeOthers(unread)) << "by an opening that has not read it";
        EXPECT_NO_THROW(writeOthers(cursor)) << "by the one that has";
        // Both writers have by now changed record 1 and appended, so this shows that neither
        // rewrote the damaged record on the way.
        EXPECT_EQ(recordBytes(), damaged);
    }
}

// A rebuild for a record appended without keys looks at every record it keys: one torn in itself among them
// is told with its number, and no tag is pointed to keys built from it, however often the table is opened.
TEST_F(DamagedFiles, ARecordTornInItselfKeepsARebuildFromKeyingIt) {
    const std::string sound = readFile(file);
    const std::size_t start = littleEndian(sound, 8, 2);
    const std::size_t length = littleEndian(sound, 10, 2);
    const std::uint32_t count = littleEndian(sound, 4, 4);
    const struct {
        const char* what;
        RecordNumber record;
        std::size_t at; ///< in the record
    } cases[] = {
        {"zeros in a character field of a key", 3, 3},
        {"zeros in a numeric field", 2, 9},
    };
    const std::string index = readFile("posts.cdx");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        PageCache::forgetDamage("posts.cdx");
        support::writeFile("posts.cdx", index);
        // Cuts off whatever follows the last record, so that the record added below comes directly
        // after it.
        std::string table = sound.substr(0, start + count * length);
        table.replace(start + (each.record - 1) * length + each.at, 5, 5, '\0');
        table += sound.substr(start, length) + '\x1A'; // appended by a program that keeps no index
        // With the count raised from 5 to 6, the table holds one record more than the tags have
        // keys for, which is what sets off the rebuild.
        putLittleEndian(table, 4, 4, count + 1);
        support::writeFile(file, table);
        const std::string named = "record " + std::to_string(each.record);

        // The second opening shows whether the first left anything behind: tags pointed to keys
        // built from the torn record would let it read without an error.
        for (int opening = 0; opening < 2; ++opening) {
            Cursor cursor = open();
            cursor.setOrder("name");
            EXPECT_THAT([&] { support::shownRecords(cursor); }, throwsNaming(named)) << opening;
        }
        EXPECT_EQ(readFile(file), table);
    }
}

TEST(DamagedTables, OfTheNewerFormWithAHeaderOfTheWrongLengthAreFound) {
    const support::TemporaryFolder folder;
    support::copyCounty();
    const Path file = "DATA/raw.dbf";
    const std::string sound = readFile(file);
    // Taking 32 away drops the length of one field's entry from the header; adding 1 shifts every
    // record by a byte.
    for (const int wrong : {-32, 1}) {
        std::string damaged = sound;
        putLittleEndian(damaged, 8, 2, littleEndian(sound, 8, 2) + wrong);
        support::writeFile(file, damaged);
        const auto readAll = [&] {
            // Opened read-only within the lambda, so an error counts whether it comes from the
            // opening or from a record.
            for (Cursor cursor(file, {.readOnly = true}); !cursor.eof(); cursor.skip())
                cursor.row();
        };
        EXPECT_THAT(readAll, throwsNaming("raw.dbf")) << wrong;
        EXPECT_THAT([&] { Cursor(file).append({{"tagnum", "NEW"}}); }, throwsNaming("raw.dbf")) << wrong;
        EXPECT_EQ(readFile(file), damaged) << wrong;
    }
}

// The sibling programs walk a tag by its leaves' links, which a walk of ours finds its own way past.
TEST(DamagedTables, ALeafLinkedWronglyIsFoundByAWalkEitherWayAndKeepsTheTableFromChanges) {
    const support::TemporaryFolder folder;
    support::copyCounty();
    const Path file = "DATA/guard.dbf";
    const std::string sound = readFile("DATA/guard.cdx");
    std::size_t leaf = 0;
    // Looks for the first page that is a leaf but no root and has a neighbour on both sides;
    // 0xFFFFFFFF stands for no neighbour. Pages are 512 bytes, and the search starts past offset
    // 0, so 0 can mean that none was found.
    for (std::size_t page = 1024; page + 512 <= sound.size() && leaf == 0; page += 512)
        if (littleEndian(sound, page, 2) == 2 && littleEndian(sound, page + 4, 4) != 0xFFFFFFFF &&
            littleEndian(sound, page + 8, 4) != 0xFFFFFFFF)
            leaf = page;
    ASSERT_NE(leaf, 0U);
    const std::uint64_t before = littleEndian(sound, leaf + 4, 4);
    const std::uint64_t after = littleEndian(sound, leaf + 8, 4);
    const struct {
        const char* what;
        // Byte 4 of a page holds the link to the leaf before and byte 8 the link to the leaf
        // after.
        std::size_t at;
        std::uint64_t link;
    } cases[] = {{"a link onwards to the leaf before", 8, before},
                 {"a link onwards to itself", 8, leaf},
                 {"a link back to the leaf after", 4, after}};
    for (const auto& each : cases)
        for (const bool descending : {false, true}) {
            SCOPED_TRACE(std::string(each.what) + (descending ? ", walked backwards" : ""));
            std::string damaged = sound;
            putLittleEndian(damaged, leaf + each.at, 4, each.link);
            support::writeFile("DATA/guard.cdx", damaged);
            Cursor cursor(file);
            std::size_t found = 0;
            for (const Tag& tag : cursor.tags()) {
                cursor.setOrder(tag.name, descending);
                // Counts the tags whose walk throws. Exactly one must, the tag that owns the leaf:
                // the others share the file but not the damage.
                found += attempt([&] { support::shownRecords(cursor); }) ? 0 : 1;
            }
            EXPECT_EQ(found, 1U);
            EXPECT_THAT([&] { cursor.append({{"route_no", "NEW"}}); }, throwsNaming("linked wrongly"));
            EXPECT_TRUE(readFile("DATA/guard.cdx") == damaged);
        }
}

// Deep enough that a leaf can be the first of its parent's and not of its level, so that the walk finds the
// leaf before it under another parent.
TEST(DamagedTables, EveryLeafLinkedBackWronglyInATreeOfThreeLevelsIsFoundByAWalk) {
    const support::TemporaryFolder folder;
    createTable("deep.dbf", {character("name", 10)}, {{"name", "name"}});
    {
        Cursor cursor("deep.dbf");
        cursor.setBuffered(true);
        // 7919 shares no factor with 4000, so every number from 0 to 3999 comes once, padded to
        // five digits so that names sort as numbers.
        for (int n = 0; n < 4000; ++n)
            cursor.append({{"name", "N" + padLeft(std::to_string(n * 7919 % 4000), 5, '0')}});
        ASSERT_EQ(cursor.update(), Update::Saved);
    }
    const std::string sound = readFile("deep.cdx");
    int inner = 0;
    int damagedLeaves = 0;
    for (std::size_t page = 1024; page + 512 <= sound.size(); page += 512) {
        const std::uint64_t kind = littleEndian(sound, page, 2);
        // Kind 0 is neither root nor leaf, so such pages exist only between the two, in a tree of
        // at least three levels.
        inner += kind == 0 ? 1 : 0;
        // The first leaf of the level is passed over, as it has no leaf before it.
        if (kind != 2 || littleEndian(sound, page + 4, 4) == 0xFFFFFFFF)
            continue;
        std::string damaged = sound;
        putLittleEndian(damaged, page + 4, 4, page); // back to itself
        support::writeFile("deep.cdx", damaged);
        Cursor cursor("deep.dbf");
        cursor.setOrder("name");
        EXPECT_THAT([&] { support::shownRecords(cursor); }, throwsNaming("linked wrongly")) << page;
        ++damagedLeaves;
    }
    EXPECT_GT(inner, 1) << "a root with inner pages under it";
    // Guards against a loop that skipped nearly every page and so tested next to nothing.
    EXPECT_GT(damagedLeaves, 20);
}

TEST_F(DamagedFiles, RandomDamageDoesNothingWorse) {
    // The fixed seed gives the same damage in every run. The rounds share one generator, so a
    // failing round can be repeated only by running those before it too.
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round) {
        const std::string_view kind = support::fileKinds[round % 4];
        // A copy, which takes three random bytes. The first falls anywhere in one of 16 pages, the
        // others in the first 32 bytes of one, and the remainder by the size keeps them inside a
        // short file: page 3, byte 20 is 1556, which becomes 556 in a file of 1,000 bytes.
        std::string input = support::soundFile(kind);
        // Mostly near the start of a page, where the numbers are.
        for (int faults = 0; faults < 3; ++faults)
            input[(random() % 16 * 512 + random() % (faults == 0 ? 512 : 32)) % input.size()] =
                static_cast<char>(random());
        EXPECT_NO_THROW(support::exerciseFiles(kind, input)) << "round " << round;
    }
}

TEST_F(DamagedFiles, CutShortDoNothingWorse) {
    std::mt19937 random(2);
    for (int round = 0; round < 60; ++round) {
        const std::string_view kind = support::fileKinds[round % 4];
        const std::string& sound = support::soundFile(kind);
        // The remainder gives lengths from 0 to one less than the whole, so an empty file can
        // occur and the sound one cannot.
        EXPECT_NO_THROW(support::exerciseFiles(kind, sound.substr(0, random() % sound.size())))
            << "round " << round;
    }
}

} // namespace
} // namespace tables
