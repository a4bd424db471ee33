#include "platform/tables/files/bytes.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/index/page_cache.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/posts.hpp"
#include "platform/tables/table/table.hpp"
#include "platform/tables/text.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/table_checks.hpp"

#include <cstdio>
#include <iostream>
#include <map>
#include <random>
#include <set>

namespace tables {
namespace {

void packAndIndex(const Path& file) {
    const std::vector<Tag> tags = Cursor(file).tags();
    HeldTable table(file);
    table.pack();
    table.buildTags(tags);
}

TEST(OtherReaders, ReadATableThatWeCreatedChangedAndPacked) {
    const support::TemporaryFolder folder;
    createTable("t.dbf",
                {character("name", 40),
                 numeric("feet", 9, 2),
                 date("day"),
                 {"flag", FieldType::Logical},
                 memo("note")},
                {{"name", "UPPER(name)+STR(feet,9,2)"},
                 {"feet", "feet", "", false, true},
                 {"day", "day", "flag", true}});
    EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
    {
        Cursor cursor("t.dbf");
        cursor.setBuffered(true);
        // More records than the narrowest leaf entries can number.
        for (int n = 0; n < 4500; ++n) {
            cursor.append({{"name", "Peña " + std::to_string(n * 37 % 1000)},
                           {"feet", (n * 53 % 2001 - 1000) / 4.0},
                           {"day", Date(2020, 1 + n % 12, 1 + n % 28)},
                           {"flag", n % 3 == 0},
                           {"note", n % 9 == 0 ? "€\r\n" + std::string(n % 500, 'x') : ""}});
            if (n % 7 == 0) {
                cursor.goTo(n / 2 + 1);
                n % 2 == 0 ? cursor.remove() : cursor.set({{"name", "changed"}, {"note", "changed"}});
            }
            if (n % 300 == 299) {
                ASSERT_EQ(cursor.update(), Update::Saved);
            }
        }
    }
    EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
    packAndIndex("t.dbf");
    EXPECT_TRUE(support::otherReadersAgree("t.dbf"));
}

TEST(OtherReaders, ReadTheSiblingsTablesAfterOurChanges) {
    const support::TemporaryFolder folder;
    support::copyCounty();
    for (const Path file : {"DATA/guard.dbf", "DATA/raw.dbf", "DATA/kinds.dbf"}) {
        {
            Cursor cursor(file);
            cursor.appendFrom(cursor);
            cursor.remove();
        }
        EXPECT_TRUE(support::otherReadersAgree(file));
        packAndIndex(file);
        EXPECT_TRUE(support::otherReadersAgree(file));
    }
}

using Fault = support::FailingFiles::Fault;

/// How the power cuts are made and judged: `choices` of them at each call, on a disk that keeps pieces of
/// `piece` bytes whole, and when `tally` is set, counted there instead of tested.
struct Cuts {
    int choices = 3;
    std::uint64_t piece = 4096;
    support::CutTally* tally = nullptr;
};

/// With `Fault::PowerCut`, each of a few of the ways in which the disk may have kept what was not flushed, as
/// `check` finds them.
void afterEachPowerCut(Fault fault, support::FailingFiles& files, const std::function<void()>& check,
                       const Cuts& cuts) {
    for (int choice = 1; fault == Fault::PowerCut && choice <= cuts.choices && !testing::Test::HasFailure();
         ++choice) {
        if (!files.cutPower(choice))
            break;
        SCOPED_TRACE("then the power fails, choice " + std::to_string(choice));
        if (cuts.tally)
            cuts.tally->judge(
                [] {
                    const Path file = "work/t.dbf";
                    return support::opensSound(file) && support::lengthCounterAccepts(file, false) &&
                           support::otherReadersAgree(file);
                },
                check);
        else
            check();
    }
}

void findWholeRecordsWhereverAWriterDies(Fault fault, const Cuts& cuts = {}) {
    const support::TemporaryFolder folder;
    namespace fs = std::filesystem;
    const auto rowOf = [](int n) {
        const std::string text = std::to_string(n) + std::string(n % 7 * 30, 'x');
        return Row{{"name", text}, {"note", text}};
    };
    fs::create_directory("start");
    createTable("start/t.dbf", {character("name", 200), memo("note")}, {{"name", "name"}});
    {
        Cursor cursor("start/t.dbf");
        for (int n = 1; n <= 20; ++n)
            cursor.append(rowOf(n));
    }
    const std::vector<Row> before = support::visibleRows("start/t.dbf");

    const struct {
        const char* what;
        std::function<void(Cursor&)> save;
        std::size_t part = 0; ///< the records of each part that a save writes in parts
    } cases[] = {
        {"an append with a memo", [&](Cursor& cursor) { cursor.append(rowOf(100)); }},
        {"a change",
         [&](Cursor& cursor) {
             cursor.goTo(3);
             cursor.set(rowOf(103));
         }},
        {"a save of several rows",
         [&](Cursor& cursor) {
             cursor.setBuffered(true);
             for (const int record : {4, 17}) {
                 cursor.goTo(record);
                 cursor.set(rowOf(100 + record));
                 cursor.append(rowOf(200 + record));
             }
             ASSERT_EQ(cursor.update(), Update::Saved);
         }},
        {"an import in parts",
         [&](Cursor& cursor) {
             int n = 0;
             appendAll(cursor, [&](Row& row) {
                 row = rowOf(300 + n);
                 return n++ < 8;
             });
         },
         3},
    };
    const Path file = "work/t.dbf";
    for (const auto& each : cases) {
        std::vector<Row> after;
        bool partsLeft = false;
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::string(each.what) + ", killed at call " + std::to_string(n));
            fs::remove_all("work");
            fs::copy("start", "work");
            support::FailingFiles files(n, fault, cuts.piece);
            // Nothing returns to a process that the power cut stopped.
            const bool acknowledged =
                attempt([&] {
                    const std::size_t newRecords =
                        each.part ? each.part * recordLength(file) + 1 : Holding().newRecords;
                    Cursor cursor(file, {.files = &files, .holding = {.newRecords = newRecords}});
                    each.save(cursor);
                }) &&
                !(fault == Fault::PowerCut && files.struck());
            const auto check = [&](bool killed) {
                // A power cut may keep a file's length without all of its bytes, which such a reader sees.
                if (killed) {
                    EXPECT_TRUE(support::lengthCounterAccepts(file, false));
                }
                Cursor(file, {.patience = std::chrono::milliseconds(50)}).goTop(); // our next use
                const std::vector<Row> found = support::visibleRows(file);
                if (n == 0 && killed)
                    after = found;
                EXPECT_TRUE(support::otherReadersAgree(file));
                EXPECT_TRUE(support::tagsEqualRecords(file));
                if (acknowledged) {
                    EXPECT_EQ(found, after);
                } else {
                    const std::size_t added = found.size() - before.size();
                    ASSERT_TRUE(found.size() >= before.size() &&
                                (added == 0 || found.size() == after.size() ||
                                 (each.part && added % each.part == 0)));
                    partsLeft = partsLeft || (added != 0 && found.size() != after.size());
                    for (std::size_t i = 0; i < found.size(); ++i)
                        EXPECT_TRUE(found[i] == after[i] || (i < before.size() && found[i] == before[i]))
                            << i;
                }
            };
            check(true);
            afterEachPowerCut(
                fault, files, [&] { check(false); }, cuts);
            if ((n > 0 && !files.struck()) || testing::Test::HasFailure())
                break;
        }
        EXPECT_EQ(partsLeft, each.part != 0) << each.what; // a save in parts counts each as it goes
    }
}

TEST(OtherReaders, FindWholeRecordsWhereverAWriterDies) {
    findWholeRecordsWhereverAWriterDies(Fault::Death);
}

TEST(OtherReaders, FindWholeRecordsWhereverThePowerFailsUnderAWriter) {
    findWholeRecordsWhereverAWriterDies(Fault::PowerCut);
}

std::pair<std::vector<PageOffset>, std::vector<PageOffset>> pagesOfTags(const Path& file);

void findTheOldTagsOrTheNewWhereverARebuildDies(Fault fault, const Cuts& cuts = {}) {
    const support::TemporaryFolder folder;
    namespace fs = std::filesystem;
    fs::create_directory("start");
    fs::create_directory("cached");
    createTable("start/t.dbf", {character("name", 40), numeric("id", 7, 0)},
                {{"name", "name"}, {"id", "id", "", false, true}});
    {
        // One at a time, so that the leaves split and are left half full.
        Cursor cursor("start/t.dbf");
        for (int n = 0; n < 600; ++n)
            cursor.append({{"name", "post " + std::to_string(n * 37 % 600)}, {"id", n}});
    }
    // Records appended by a program that keeps no index.
    const auto appendWithoutKeys = [](int from, int to) {
        const std::string index = support::readFile("start/t.cdx");
        {
            Cursor cursor("start/t.dbf");
            for (int n = from; n < to; ++n)
                cursor.append({{"name", "added " + std::to_string(n)}, {"id", n}});
        }
        support::writeFile("start/t.cdx", index);
    };
    // Rebuilt once, the trees lie at the end after the pages of the old ones, where the next rebuild cuts
    // them off; an opening of ours that read some of their pages stands on the table as it was before.
    appendWithoutKeys(600, 605);
    Cursor("start/t.dbf").goTop();
    for (const char* name : {"t.dbf", "t.cdx"})
        fs::copy_file(fs::path("start") / name, fs::path("cached") / name);
    appendWithoutKeys(605, 610);
    const std::string index = support::readFile("start/t.cdx");
    const std::vector<std::string> tags{"name", "id"};
    std::map<std::string, std::vector<RecordNumber>> before;
    for (const std::string& tag : tags)
        before[tag] = support::tagByOtherReader("start/t.dbf", tag);

    const Path file = "work/t.dbf";
    // Another program keeps a list of the pages that it has freed, and takes them from its head. Here the
    // head is a page that the rebuild takes for its trees, which it may write only once the head is gone.
    PageOffset freed = 0;
    {
        fs::copy("cached", "work");
        support::writeFile(file, support::readFile("start/t.dbf"));
        Cursor(file).goTop();
        const auto [oldLeaves, oldBranches] = pagesOfTags("cached/t.dbf");
        const auto [newLeaves, newBranches] = pagesOfTags(file);
        std::set<PageOffset> old(oldLeaves.begin(), oldLeaves.end());
        old.insert(oldBranches.begin(), oldBranches.end());
        std::set<PageOffset> taken(newLeaves.begin(), newLeaves.end());
        taken.insert(newBranches.begin(), newBranches.end());
        for (const PageOffset page : taken)
            if (!old.contains(page) && page >= 4096 &&
                page < fs::file_size("cached/t.cdx")) { // apart from the header
                freed = page;
                break;
            }
        ASSERT_NE(freed, 0U);
        fs::remove_all("work");
    }
    std::string freedFrom = support::readFile("cached/t.cdx");
    putLittleEndian(freedFrom, 4, 4, freed);
    support::writeFile("cached/t.cdx", freedFrom);

    std::map<std::string, std::vector<RecordNumber>> after;
    for (int n = 0;; ++n) {
        SCOPED_TRACE("killed at call " + std::to_string(n));
        fs::remove_all("work");
        fs::copy("cached", "work");
        std::optional<Cursor> cached(std::in_place, file,
                                     OpenOptions{.patience = std::chrono::milliseconds(50)});
        cached->setOrder("name");
        cached->goTop();
        cached->skip(3);
        support::writeFile(file, support::readFile("start/t.dbf"));
        support::FailingFiles files(n, fault, cuts.piece);
        attempt([&] { Cursor(file, {.files = &files, .patience = std::chrono::milliseconds(50)}).goTop(); });
        const auto check = [&](bool killed) {
            EXPECT_TRUE(support::lengthCounterAccepts(file, false));
            // The other program finds its freed pages as it left them.
            const std::string now = support::readFile("work/t.cdx");
            if (littleEndian(now, 4, 4) != 0) {
                EXPECT_EQ(now.substr(freed, pageSize), freedFrom.substr(freed, pageSize));
            }
            for (const std::string& tag : tags) {
                const std::vector<RecordNumber> found = support::tagByOtherReader(file, tag);
                if (n == 0 && killed)
                    after[tag] = found;
                EXPECT_TRUE(found == before[tag] || found == after[tag]) << tag;
            }
            // Where the cut has taken pages that it has not read yet, too; a power cut takes this opening
            // with it.
            if (killed) {
                std::vector<RecordNumber> shown;
                EXPECT_NO_THROW(shown = support::shownRecords(*cached));
                EXPECT_TRUE(shown == before["name"] || shown == after["name"]);
                EXPECT_THAT(cached->findings(), testing::IsEmpty());
                cached.reset();
            }
            Cursor(file, {.patience = std::chrono::milliseconds(50)}).goTop(); // our next use
            EXPECT_TRUE(support::otherReadersAgree(file));
            EXPECT_TRUE(support::tagsEqualRecords(file));
        };
        check(true);
        afterEachPowerCut(
            fault, files, [&] { check(false); }, cuts);
        if ((n > 0 && !files.struck()) || testing::Test::HasFailure())
            break;
    }
    EXPECT_EQ(after["id"].size(), 610U);
    // The old trees' pages are given up: the file is no larger than a rebuild of its own makes it.
    EXPECT_LE(fs::file_size("work/t.cdx"), 2 * index.size());
}

TEST(OtherReaders, FindTheOldTagsOrTheNewWhereverARebuildDies) {
    findTheOldTagsOrTheNewWhereverARebuildDies(Fault::Death);
}

TEST(OtherReaders, FindTheOldTagsOrTheNewWhereverThePowerFailsUnderARebuild) {
    findTheOldTagsOrTheNewWhereverARebuildDies(Fault::PowerCut);
}

// Not a test: prints how many of the images that power cuts leave under these writers are wrong, and how
// many of those our next opening and the other readers call sound (what they read is then judged after
// that opening), when the disk keeps pieces of 4,096 bytes whole and when it keeps only pieces of 512. Run
// it with
//     tables_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_CountWhatPowerCuts*'
TEST(OtherReaders, DISABLED_CountWhatPowerCutsLeaveWithSmallerPieces) {
    const struct {
        const char* what;
        void (*run)(Fault, const Cuts&);
    } workloads[] = {
        {"writes and saves", findWholeRecordsWhereverAWriterDies},
        {"a rebuild", findTheOldTagsOrTheNewWhereverARebuildDies},
    };
    for (const auto& each : workloads)
        for (const std::uint64_t piece : {4096, 512}) {
            support::CutTally counted;
            each.run(Fault::PowerCut, {12, piece, &counted}); // as many as a save's tests cut in
            std::printf("%-20s pieces of %4d: %4d images, %4d wrong, %4d of them silent\n", each.what,
                        static_cast<int>(piece), counted.images, counted.wrong, counted.silent);
            for (const std::string& example : counted.examples)
                std::printf("    %s\n", example.c_str());
        }
}

/// The leaves and the branch pages of every tag's tree.
std::pair<std::vector<PageOffset>, std::vector<PageOffset>> pagesOfTags(const Path& file) {
    TableFiles files{orSystem(nullptr), file, Sharing::Shared, OpenOptions().patience};
    const Table table(files, Table::Use::Read);
    const std::string index = support::readFile(companionPath(file, ".cdx"));
    std::vector<PageOffset> leaves;
    std::vector<PageOffset> branches;
    for (const IndexTag& tag : table.tags())
        for (std::vector<PageOffset> waiting{static_cast<PageOffset>(littleEndian(index, tag.offset(), 4))};
             !waiting.empty();) {
            const PageOffset offset = waiting.back();
            waiting.pop_back();
            const Page page =
                Page::decode(std::string_view(index).substr(offset, pageSize), tag.format()).value();
            (page.leaf ? leaves : branches).push_back(offset);
            waiting.insert(waiting.end(), page.children.begin(), page.children.end());
        }
    return {leaves, branches};
}

using DamagedFiles = Posts;
using support::readFile;

// A save never makes damage silent: it is refused where the damage is in its way, and afterwards our reader
// still reports it, an opening for reading only among them, and so does another program's reader where it
// can.
TEST_F(DamagedFiles, StayFoundAfterASaveForUsAndForOtherReaders) {
    {
        Cursor cursor = open({}, true);
        for (int n = 0; n < 3000; ++n) {
            const std::string number = std::to_string(10000 + n * 7919 % 10000);
            cursor.append({{"name", "N" + number.substr(1)}, {"note", "Note " + std::to_string(n)}});
        }
        ASSERT_EQ(cursor.update(), Update::Saved);
    }
    std::map<std::string, std::string> files;
    for (const std::string name : {"posts.dbf", "posts.fpt", "posts.cdx"})
        files[name] = readFile(name);
    const std::string& table = files["posts.dbf"];
    const std::string& memos = files["posts.fpt"];
    const std::string& index = files["posts.cdx"];
    const RecordNumber count = littleEndian(table, 4, 4);
    const std::size_t recordLength = littleEndian(table, 10, 2);
    const auto noteAt = [&](RecordNumber record) {
        return littleEndian(table, 8, 2) + (record - 1) * recordLength + 14;
    };
    const auto noteOf = [&](RecordNumber record) { return std::stoul(table.substr(noteAt(record), 10)); };
    const std::size_t nextFree = bigEndian(memos, 0, 4);
    const auto pointer = [](std::size_t block) {
        const std::string digits = std::to_string(block);
        return std::string(10 - digits.size(), ' ') + digits;
    };
    std::string length(4, '\0');
    putBigEndian(length, 0, 4, 64 * 40);

    const std::size_t nameHeader = 1024;
    const std::size_t keyLength = 8;
    const std::size_t root = littleEndian(index, nameHeader, 4);
    ASSERT_EQ(index[root] & 3, 1) << "the tag name has a root above its leaves";
    const std::size_t leaves = littleEndian(index, root + 2, 2);
    const auto leaf = [&](std::size_t at) {
        return bigEndian(index, root + 12 + at * (keyLength + 8) + keyLength + 4, 4);
    };
    ASSERT_GE(leaves, 6U);
    std::string link(4, '\0');
    putLittleEndian(link, 0, 4, leaf(4));
    std::string fewer(2, '\0');
    putLittleEndian(fewer, 0, 2, leaves - 1);
    // A record in the middle of the third leaf, whose new key stays there.
    const Records byName = support::recordsInTag(file, "name");
    const auto lastUnder = [&](std::size_t at) {
        return static_cast<RecordNumber>(bigEndian(index, root + 12 + at * (keyLength + 8) + keyLength, 4));
    };
    const auto third = std::ranges::find(byName, lastUnder(1));
    const RecordNumber inThird = *(third + (std::ranges::find(byName, lastUnder(2)) - third) / 2);

    const auto changeNote = [this] {
        Cursor cursor = open();
        cursor.goTo(10);
        cursor.set("note", "A new note");
    };
    const auto changeKey = [&] {
        Cursor cursor = open();
        cursor.goTo(inThird);
        cursor.set("name", trim(cursor.get("name").text()) + "A");
    };
    // Another program lowers the count while the record is on the screen.
    const auto changeUncounted = [&] {
        Cursor cursor = open();
        cursor.goTo(count);
        std::string bytes(4, '\0');
        putLittleEndian(bytes, 0, 4, count - 1);
        patch(file, 4, bytes);
        cursor.set("name", "ELM");
    };
    const struct {
        const char* what;
        std::vector<std::tuple<std::string, std::size_t, std::string>> patches;
        std::function<void()> write;
        const char* refusal; // none when the save is taken
        const char* found;
        bool othersSee;
    } cases[] = {
        {"a leaf whose link passes over the leaf beside it",
         {{"posts.cdx", leaf(2) + 8, link}},
         changeKey,
         "linked wrongly",
         "linked wrongly",
         true},
        {"a first leaf with a neighbour before it",
         {{"posts.cdx", leaf(0) + 4, link}},
         changeKey,
         nullptr,
         "linked wrongly",
         true},
        {"a root that counts one entry too few",
         {{"posts.cdx", root + 2, fewer}},
         changeKey,
         nullptr,
         "linked wrongly",
         false},
        {"a count lowered under an open form",
         {},
         changeUncounted,
         "1 whole record past the",
         "posts.dbf",
         true},
        {"a memo that runs over the memos after it",
         {{"posts.fpt", noteOf(1) * 64 + 4, length}},
         changeNote,
         nullptr,
         "runs into the one after it",
         false},
        {"the next free block below the last memos",
         {{"posts.fpt", 0, std::string("\0\0", 2) + char((nextFree - 1) >> 8) + char(nextFree - 1)},
          {"posts.fpt", (nextFree - 2) * 64 + 4, std::string("\0\0\0\x50", 4)}},
         changeNote,
         "points past the end of the memos",
         "past the end of the memos",
         false},
        {"a memo file cut short",
         {{"posts.fpt", memos.size() - 60, ""}},
         changeNote,
         "posts.fpt",
         "posts.fpt",
         true},
        {"a memo pointer at the next free block",
         {{"posts.dbf", noteAt(4), pointer(nextFree)}},
         changeNote,
         "record 4 points past the end of the memos",
         "The file posts.dbf is damaged: record 4 points past the end of the memos",
         true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        for (const auto& [name, bytes] : files)
            support::writeFile(name, bytes);
        for (const auto& [name, at, bytes] : each.patches)
            bytes.empty() ? support::writeFile(name, readFile(name).substr(0, at)) : patch(name, at, bytes);
        const std::string before = allBytes();
        if (each.refusal) {
            EXPECT_THAT(each.write, throwsNaming(each.refusal));
            // Another program's lowering of the count is its own change.
            if (each.patches.empty())
                EXPECT_TRUE(readFile("posts.fpt") + readFile("posts.cdx") == before.substr(table.size()));
            else
                EXPECT_TRUE(allBytes() == before);
        } else {
            EXPECT_NO_THROW(each.write());
        }
        // Read as the export or the About box reads, stepping every tag both ways and every memo.
        std::string reported;
        {
            Cursor reader(file, {.readOnly = true});
            for (const Finding& finding : reader.findings())
                reported += finding.found + '\n';
            for (const Tag& tag : reader.tags())
                for (const bool descending : {false, true})
                    try {
                        reader.setOrder(tag.name, descending);
                        for (reader.goTop(); !reader.eof(); reader.skip())
                            reader.row();
                    } catch (const Error& error) {
                        reported += std::string(error.what()) + '\n';
                    }
        }
        EXPECT_THAT(reported, testing::HasSubstr(each.found));
        EXPECT_THAT(reported, testing::Not(testing::HasSubstr("Cannot lock")));
        EXPECT_EQ(support::lengthCounterAccepts(file), !each.othersSee);
        if (&each != std::end(cases) - 1)
            HeldTable(file).buildTags(tags);
    }
    // Index Data Files leaves such a table as it is, and says which record points where it should not.
    EXPECT_THAT([&] { HeldTable(file).countDeleted(); },
                throwsNaming("record 4 points past the end of the memos"));
}

TEST(DamagedIndexes, AreReportedAndNeverReadSilentlyWrong) {
    const support::TemporaryFolder folder;
    support::copyCounty();
    const Path county = "DATA/guard.dbf";
    {
        Cursor cursor(county);
        for (int twice = 0; twice < 3; ++twice)
            cursor.appendFrom(cursor);
    }
    ASSERT_TRUE(support::lengthCounterAccepts(county));
    const std::vector<Tag> tags = Cursor(county).tags();
    const auto [leaves, branches] = pagesOfTags(county);
    ASSERT_GE(leaves.size(), 40U);
    ASSERT_GE(branches.size(), 6U);

    // What each tag shows when the index is sound, and the key of each record shown.
    std::map<std::string, Records> shown;
    std::map<std::string, std::vector<Value>> keys;
    {
        Cursor cursor(county);
        for (const Tag& tag : tags) {
            cursor.setOrder(tag.name);
            shown[tag.name] = support::shownRecords(cursor);
            for (cursor.goTop(); !cursor.eof(); cursor.skip())
                keys[tag.name].push_back(cursor.evaluate(tag.key));
        }
    }

    std::mt19937 random(19);
    int silent = 0;
    int reported = 0;
    int written = 0;
    int rewritten = 0;
    for (int copy = 0; copy < 65; ++copy) {
        // Random bytes in one page: 40 leaves, then 25 branch pages, which are fewer and so come again.
        const PageOffset page =
            copy < 40 ? leaves[random() % leaves.size()] : branches[copy % branches.size()];
        std::string index = support::readFile("DATA/guard.cdx");
        const std::size_t at = page + random() % (pageSize - 8);
        for (std::size_t n = 1 + random() % 8; n > 0; --n)
            index[at + n - 1] = static_cast<char>(random());
        const Path copied = "copy" + std::to_string(copy);
        std::filesystem::create_directory(copied);
        for (const char* name : {"guard.dbf", "guard.fpt"})
            std::filesystem::copy(Path("DATA") / name, copied / name);
        support::writeFile(copied / "guard.cdx", index);
        const Path file = copied / "guard.dbf";
        SCOPED_TRACE("copy " + std::to_string(copy) + ", bytes at " + std::to_string(at));

        bool wrong = false;
        bool damaged = false;
        try {
            Cursor cursor(file, {.patience = std::chrono::milliseconds(5)});
            for (const Tag& tag : tags) {
                cursor.setOrder(tag.name);
                Records walked;
                cursor.forEach([&] { walked.push_back(cursor.recordNumber()); });
                wrong =
                    wrong || walked != shown[tag.name] || support::shownRecords(cursor) != shown[tag.name];
                for (const Value& key : keys[tag.name])
                    wrong = wrong || !cursor.seek(key) || cursor.evaluate(tag.key) != key;
            }
        } catch (const Error& error) {
            damaged = std::string(error.what()).find("guard.cdx") != std::string::npos;
            EXPECT_TRUE(damaged) << error.what();
        }
        silent += wrong && !damaged ? 1 : 0;
        reported += damaged ? 1 : 0;
        if (damaged) {
            EXPECT_THAT(
                [&] {
                    Cursor(file).append({{"road_name", "NEW"}});
                },
                throwsNaming("until it is indexed again"));
            EXPECT_EQ(support::readFile(copied / "guard.cdx"), index);

            // An opening that writes at once, with nothing of the damage remembered, checks each page that it
            // builds on as the read did. It may still write where the damage lies off every page it changes.
            PageCache::forgetDamage(copied / "guard.cdx");
            attempt([&] {
                Cursor cursor(file, {.patience = std::chrono::milliseconds(5)});
                cursor.append({{"road_name", "NEW"}});
                cursor.goTo(2);
                cursor.set({{"road_name", "CHANGED"}});
            });
            const std::string after = support::readFile(copied / "guard.cdx");
            written += after != index ? 1 : 0;
            rewritten += after.substr(page, pageSize) != index.substr(page, pageSize) ? 1 : 0;
            EXPECT_EQ(after.substr(page, pageSize), index.substr(page, pageSize))
                << "the damaged page rewritten";
        }
    }
    EXPECT_EQ(silent, 0);
    EXPECT_GT(reported, 30);
    EXPECT_EQ(rewritten, 0);
    std::cout << reported << " of 65 damaged copies reported; a write that forgot it changed the index of "
              << written << " and the damaged page of " << rewritten << "\n";
}

TEST(DamagedIndexes, KeepWritesOutUntilIndexedAgainWhoeverSawThem) {
    const support::TemporaryFolder folder;
    support::copyCounty();
    const Path file = "DATA/guard.dbf";
    const std::vector<Tag> tags = Cursor(file).tags();
    std::string index = support::readFile("DATA/guard.cdx");
    // The first entry of a root above its leaves falls below the last key of its child, where an appended
    // record with a blank key goes.
    bool patched = false;
    {
        TableFiles files{orSystem(nullptr), file, Sharing::Shared, OpenOptions().patience};
        const Table table(files, Table::Use::Read);
        for (const IndexTag& tag : table.tags()) {
            const std::size_t root = littleEndian(index, tag.offset(), 4);
            if (patched || tag.format().padding != ' ' || tag.declaration().key == "road_name" ||
                index[root] != 1)
                continue;
            --index[root + 12 + tag.format().length - 1];
            patched = true;
        }
    }
    ASSERT_TRUE(patched);
    support::writeFile("DATA/guard.cdx", index);

    const auto write = [&] {
        Cursor cursor(file, {.patience = std::chrono::milliseconds(5)});
        cursor.append({{"road_name", "NEW"}});
        cursor.goTo(2);
        cursor.set({{"road_name", "CHANGED"}});
    };
    // An opening that writes at once, before any read found the damage.
    EXPECT_THAT(write, throwsNaming("guard.cdx"));
    EXPECT_EQ(support::readFile("DATA/guard.cdx"), index);
    // Found, the damage keeps every later opening from writing as well.
    EXPECT_THAT(write, throwsNaming("until it is indexed again"));
    HeldTable(file).buildTags(tags);
    EXPECT_NO_THROW(write());
    EXPECT_TRUE(support::lengthCounterAccepts(file));
}

} // namespace
} // namespace tables
