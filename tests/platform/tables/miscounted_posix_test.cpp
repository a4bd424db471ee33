#include "platform/tables/files/bytes.hpp"
#include "platform/tables/posts.hpp"
#include "support/files/other_readers.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

// The sibling programs' county as they left it, and then damaged: judged by our engine, by dbfread and
// by the check that counts by the file's length.
namespace tables {
namespace {

using support::readFile;
using support::writeFile;

class County : public testing::Test {
protected:
    County() {
        support::copyCounty();
        sound = readFile(guard);
        start = littleEndian(sound, 8, 2);
        length = littleEndian(sound, 10, 2);
        records = static_cast<RecordNumber>(littleEndian(sound, 4, 4));
        tags = Cursor(guard).tags();
        rows = support::visibleRows(guard);
    }

    /// The table with this count and this many whole records, and half of one more if asked.
    std::string table(const std::string& base, RecordNumber count, RecordNumber whole, bool half) const {
        std::string bytes = base.substr(0, start + whole * length + (half ? length / 2 : 0));
        if (!half && whole == records)
            bytes += '\x1A';
        putLittleEndian(bytes, 4, 4, count);
        return bytes;
    }

    /// How many of the first records are not deleted.
    std::size_t visibleAmong(RecordNumber first) const {
        std::size_t visible = 0;
        for (RecordNumber record = 1; record <= first; ++record)
            visible += sound[start + (record - 1) * length] == ' ' ? 1 : 0;
        return visible;
    }

    /// What a save of ours leaves while it appends these records: the note beside the table, and the mark in
    /// the index if there is one.
    static void leaveSaveOfOurs(RecordNumber counted, RecordNumber appended) {
        std::string note(16, '\0');
        putLittleEndian(note, 0, 4, 0xFFFFFFFF);
        putLittleEndian(note, 4, 4, 4);
        putLittleEndian(note, 8, 4, counted);
        putLittleEndian(note, 12, 4, appended);
        writeFile("DATA/guard.wip", note);
        if (std::filesystem::exists("DATA/guard.cdx")) {
            std::string index = readFile("DATA/guard.cdx");
            writeFile("DATA/guard.cdx", index.replace(1016, 8, "UNSAVED!"));
        }
    }

    support::TemporaryFolder folder;
    const Path guard = "DATA/guard.dbf";
    std::string sound;
    std::size_t start = 0;
    std::size_t length = 0;
    RecordNumber records = 0;
    std::vector<Tag> tags;
    std::vector<Row> rows;
};

TEST_F(County, ACountThatDisagreesWithTheRecordsCutsNothingWithoutAMarkOfOurs) {
    ASSERT_EQ(records, 400U);
    const struct {
        const char* what;
        RecordNumber count;
        RecordNumber whole;
        bool half;
        std::optional<std::pair<RecordNumber, RecordNumber>> ours; ///< what a save of ours was appending
        RecordNumber shown;
        const char* refusal; ///< none when the table takes writes at once
        RecordNumber repaired;
    } cases[] = {
        {"a count lowered by ten", 390, 400, false, {}, 390, "holds 10 whole records past the 390", 400},
        {"a count of nothing", 0, 400, false, {}, 0, "holds 400 whole records past the 0", 400},
        {"records of ours that died uncounted", 398, 400, false, {{398, 401}}, 398, nullptr, 398},
        {"records past those of ours", 398, 400, false, {{398, 399}}, 398, "holds 2 whole records past", 400},
        {"a count ahead after a power cut",
         402,
         400,
         true,
         {},
         400,
         "holds 400 whole records of the 402",
         400},
        // A save flushes its records before their count, so none of them can be trusted here.
        {"the same after a save of ours", 402, 400, true, {{399, 402}}, 399, nullptr, 399},
    };
    for (const bool indexed : {true, false})
        for (const auto& each : cases) {
            SCOPED_TRACE(std::string(each.what) + (indexed ? "" : ", without an index"));
            support::copyCounty();
            if (!indexed)
                HeldTable(guard).dropIndex();
            const std::string damaged = table(readFile(guard), each.count, each.whole, each.half);
            writeFile(guard, damaged);
            if (each.ours)
                leaveSaveOfOurs(each.ours->first, each.ours->second);
            {
                Cursor cursor(guard);
                EXPECT_EQ(cursor.recordCount(), each.shown);
                EXPECT_EQ(support::shownRecords(cursor).size(), visibleAmong(each.shown));
                if (indexed) {
                    cursor.setOrder("route");
                    EXPECT_EQ(support::shownRecords(cursor).size(), visibleAmong(each.shown));
                }
                if (each.refusal) {
                    for (const auto& write : std::vector<std::function<void()>>{
                             [&] {
                                 cursor.append({{"route_no", "NEW"}});
                             },
                             [&] {
                                 cursor.goTop();
                                 cursor.eof() ? cursor.append() : cursor.set("comments", Value("changed"));
                             }}) {
                        EXPECT_THAT(write,
                                    throwsNaming("guard.dbf cannot be changed until it is indexed again, in "
                                                 "System > Index Data Files. The file DATA/guard.dbf"));
                        EXPECT_THAT(write, throwsNaming(each.refusal));
                    }
                    EXPECT_EQ(readFile(guard), damaged) << "nothing is cut";
                    EXPECT_FALSE(support::lengthCounterAccepts(guard));
                } else {
                    EXPECT_NO_THROW(cursor.append({{"route_no", "NEW"}}));
                    EXPECT_FALSE(std::filesystem::exists("DATA/guard.wip"));
                    EXPECT_EQ(cursor.recordCount(), each.shown + 1);
                    EXPECT_TRUE(support::otherReadersAgree(guard));
                    continue;
                }
            }
            HeldTable(guard).buildTags(tags);
            EXPECT_EQ(Cursor(guard).recordCount(), each.repaired);
            EXPECT_TRUE(support::otherReadersAgree(guard));
            const std::vector<Row> kept = support::visibleRows(guard);
            EXPECT_TRUE(std::equal(kept.begin(), kept.end(), rows.begin(), rows.begin() + kept.size()))
                << "every whole record is kept";
            EXPECT_NO_THROW(Cursor(guard).append({{"route_no", "NEW"}}));
        }
}

TEST_F(County, AReadingOpeningWritesNothingAndAWritingOneRebuildsOnlyWhatASaveExplains) {
    const auto guardFiles = [] { return readFile("DATA/guard.dbf") + readFile("DATA/guard.cdx"); };
    const struct {
        const char* what;
        std::function<void()> damage;
        bool rebuilt; ///< by an opening that may write
    } cases[] = {
        {"a dead save of ours, its records uncounted",
         [&] {
             writeFile(guard, table(sound, 398, 400, false));
             leaveSaveOfOurs(398, 401);
         },
         true},
        {"records appended without keys",
         [&] {
             std::string appended =
                 sound.substr(0, start + records * length) + sound.substr(start, 3 * length) + '\x1A';
             putLittleEndian(appended, 4, 4, records + 3);
             writeFile(guard, appended);
         },
         true},
        {"a digit changed in a key expression",
         [&] {
             std::string index = readFile("DATA/guard.cdx");
             writeFile("DATA/guard.cdx", index.replace(index.find("8,4)"), 4, "8,8)"));
         },
         false},
        {"a note of ours over records that another program has keyed since",
         [&] {
             writeFile(guard, table(sound, 390, 400, false));
             leaveSaveOfOurs(390, 400);
             writeFile("DATA/guard.cdx", readFile(support::fixture("county/DATA/guard.cdx")));
         },
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        support::copyCounty();
        each.damage();
        const std::string damaged = guardFiles();
        {
            Cursor reading(guard, {.readOnly = true});
            for (const Tag& tag : tags) { // a damaged tag says so as it is read
                reading.setOrder(tag.name);
                attempt([&] { support::shownRecords(reading); });
            }
            EXPECT_THAT(reading.findings(), testing::Not(testing::IsEmpty()));
        }
        EXPECT_TRUE(guardFiles() == damaged) << "a reading opening wrote";
        Cursor writing(guard);
        EXPECT_EQ(guardFiles() != damaged, each.rebuilt);
        if (!each.rebuilt) {
            EXPECT_THAT(
                [&] {
                    writing.append({{"route_no", "NEW"}});
                },
                throwsNaming("until it is indexed again"));
            EXPECT_TRUE(guardFiles() == damaged);
        }
    }
}

TEST_F(County, ARepairCountsNothingThatDoesNotBeginAsARecord) {
    // What a disk may leave past the records after a power cut.
    std::string damaged = sound.substr(0, start + records * length) + std::string(10 * length, '\0');
    writeFile(guard, damaged);
    for (const auto& repair : std::vector<std::function<void()>>{[&] { HeldTable(guard).buildTags(tags); },
                                                                 [&] { HeldTable(guard).pack(); }}) {
        EXPECT_THAT(repair, throwsNaming("DATA/guard.dbf is damaged: nothing here can read back its record " +
                                         std::to_string(records + 1)));
        EXPECT_TRUE(readFile(guard) == damaged) << "the count stays, and so does the index";
        EXPECT_TRUE(std::filesystem::exists("DATA/guard.cdx"));
    }
    EXPECT_EQ(Cursor(guard).recordCount(), records);
}

// Zeros to the end of the file hold nothing and are cut, after records that another program left uncounted;
// any other byte among them is left for a copy of the file to mend.
TEST_F(County, ZerosToTheEndPastTheCountAreCutAndNothingElse) {
    const std::string counted = table(sound, records - 2, records, false);
    const std::string zeros(10 * length + 3, '\0');
    const struct {
        const char* what;
        std::string bytes;
        RecordNumber kept; ///< 0 when nothing is cut
    } cases[] = {
        {"zeros and the end mark", sound.substr(0, sound.size() - 1) + zeros + '\x1A', records},
        {"uncounted records, then zeros", counted.substr(0, counted.size() - 1) + zeros, records},
        {"a byte among the zeros", sound.substr(0, sound.size() - 1) + zeros + "x" + zeros, 0},
        {"no zeros", counted, 0},
    };
    for (const auto& each : cases) {
        writeFile(guard, each.bytes);
        std::optional<HeldTable> held(guard);
        const std::optional<std::string> cut = held->cutZerosPastCount();
        if (cut)
            held->buildTags(tags);
        held.reset();
        EXPECT_EQ(cut.has_value(), each.kept != 0) << each.what;
        if (!cut) {
            EXPECT_TRUE(readFile(guard) == each.bytes) << each.what;
            continue;
        }
        EXPECT_THAT(*cut, testing::HasSubstr("DATA/guard.dbf held " + std::to_string(zeros.size()) +
                                             " bytes of zeros"))
            << each.what;
        EXPECT_TRUE(readFile(guard).substr(0, start + records * length).substr(32) ==
                    sound.substr(0, start + records * length).substr(32))
            << each.what;
        EXPECT_EQ(support::visibleRows(guard), rows) << each.what;
        EXPECT_TRUE(support::otherReadersAgree(guard)) << each.what;
    }
}

TEST_F(County, AMemoFileCutShortTakesNoWrite) {
    const Path notes = "DATA/guard.fpt";
    const std::string memos = readFile(notes);
    std::vector<std::size_t> cuts;
    for (std::size_t cut = 1; cut < 16; ++cut)
        cuts.push_back(512 + (memos.size() - 512) * cut / 16);
    cuts.push_back(memos.size() - 1); // within the last memo, whose block the file does not fill
    for (const std::size_t cut : cuts) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        writeFile(guard, sound);
        writeFile(notes, memos.substr(0, cut));
        {
            Cursor cursor(guard);
            const auto refused =
                throwsNaming("guard.dbf cannot be changed. The file DATA/guard.fpt is damaged");
            EXPECT_THAT([&] { cursor.append({{"notes", "new"}}); }, refused);
            EXPECT_THAT([&] { cursor.set("comments", Value("changed")); }, refused);
            EXPECT_THAT([&] { cursor.set("notes", Value("changed")); }, refused);
        }
        EXPECT_EQ(readFile(notes), memos.substr(0, cut));
        EXPECT_EQ(readFile(guard), sound);
        EXPECT_FALSE(support::lengthCounterAccepts(guard));
    }
    writeFile(notes, memos);
    EXPECT_NO_THROW(Cursor(guard).append({{"notes", "new"}})) << "the whole file takes them";
    EXPECT_TRUE(support::otherReadersAgree(guard));
}

TEST_F(County, AMemoThatAReadFoundDamagedKeepsEveryLaterOpeningFromWriting) {
    const Path notes = "DATA/guard.fpt";
    const std::string memos = readFile(notes);
    // The second memo runs a little past the end of the file, where new memos would make it read whole.
    const std::size_t blockSize = bigEndian(memos, 6, 2);
    const std::size_t first = 512 / blockSize;
    const std::size_t at =
        (first + (8 + bigEndian(memos, 512 + 4, 4) + blockSize - 1) / blockSize) * blockSize;
    std::string damaged = memos;
    putBigEndian(damaged, at + 4, 4, memos.size() - at - 8 + 100);
    writeFile(notes, damaged);
    const auto readAll = [&] {
        Cursor cursor(guard);
        for (cursor.goTop(); !cursor.eof(); cursor.skip())
            cursor.row();
    };
    EXPECT_THAT(readAll, throwsNaming("The file DATA/guard.fpt is damaged: a memo runs past its end"));
    for (const auto& write :
         std::vector<std::function<void()>>{[&] {
                                                Cursor(guard).append({{"notes", std::string(3000, 'n')}});
                                            },
                                            [&] { Cursor(guard).set("comments", Value("changed")); }})
        EXPECT_THAT(write, throwsNaming("guard.dbf cannot be changed. The file DATA/guard.fpt is damaged"));
    EXPECT_TRUE(readFile(notes) == damaged && readFile(guard) == sound) << "nothing is written";
    EXPECT_THAT(readAll, throwsNaming("DATA/guard.fpt")) << "the damage is still shown";

    writeFile(notes, memos); // mended
    EXPECT_NO_THROW(Cursor(guard).append({{"notes", "new"}}));
    EXPECT_TRUE(support::otherReadersAgree(guard));
}

// A memo in the middle that runs into the next stays found after another program adds a memo at the end:
// the file is not the one judged any more, but the memo lies within it, and reads as damaged as before.
TEST_F(County, AMemoFoundRunningIntoTheNextStaysFoundAfterAnotherProgramAddsOne) {
    const Path notes = "DATA/guard.fpt";
    const std::string memos = readFile(notes);
    const std::size_t blockSize = bigEndian(memos, 6, 2);
    std::string damaged = memos;
    putBigEndian(damaged, 512 + 4, 4, bigEndian(memos, 512 + 4, 4) + 2 * blockSize);
    writeFile(notes, damaged);
    const auto readAll = [&] {
        Cursor cursor(guard);
        for (cursor.goTop(); !cursor.eof(); cursor.skip())
            cursor.row();
    };
    EXPECT_THAT(readAll, throwsNaming("a memo runs into the one after it"));
    // Another program's memo, after the last.
    const std::size_t next = bigEndian(damaged, 0, 4);
    std::string added(blockSize, '\0');
    putBigEndian(added, 0, 4, 1);
    putBigEndian(added, 4, 4, 5);
    added.replace(8, 5, "added");
    damaged.resize(next * blockSize, '\0');
    damaged += added;
    putBigEndian(damaged, 0, 4, next + 1);
    writeFile(notes, damaged);
    EXPECT_THAT([&] { Cursor(guard).set("comments", Value("changed")); },
                throwsNaming("The file DATA/guard.fpt is damaged: a memo runs into the one after it"));
    writeFile(notes, memos); // mended
    EXPECT_NO_THROW(Cursor(guard).set("comments", Value("changed")));
}

/// Where the pointer of a record's notes lies in it.
std::size_t notesOffset(const Path& table) {
    std::size_t offset = 1;
    const std::vector<Field> fields = Cursor(table, {.readOnly = true}).fields();
    for (const Field& field : fields) {
        if (field.name == "notes")
            break;
        offset += static_cast<std::size_t>(field.width);
    }
    return offset;
}

// Another program points an old record at the next free block and stops before it writes the memo there. No
// memo of ours goes where that record points, whenever it was pointed there: after a save of the same
// opening, or of an earlier one in this program.
TEST_F(County, NoMemoIsWrittenWhereARecordPointsWheneverItsPointerWasWritten) {
    const Path notes = "DATA/guard.fpt";
    const std::string memos = readFile(notes);
    const std::size_t offset = notesOffset(guard);
    for (const bool sameOpening : {true, false}) {
        SCOPED_TRACE(sameOpening ? "a second save of one opening" : "a new opening");
        writeFile(guard, sound);
        writeFile(notes, memos);
        std::optional<Cursor> cursor(std::in_place, guard);
        cursor->goTo(1);
        cursor->set("notes", Value("Saved first."));

        std::string pointed = readFile(guard);
        const std::string next = std::to_string(bigEndian(readFile(notes), 0, 4));
        pointed.replace(start + 4 * length + offset, 10, std::string(10 - next.size(), ' ') + next);
        writeFile(guard, pointed);
        const std::string memosBefore = readFile(notes);
        if (!sameOpening)
            cursor.emplace(guard);
        cursor->goTo(2);
        EXPECT_THAT([&] { cursor->set("notes", Value("Saved second.")); },
                    throwsNaming("DATA/guard.dbf is damaged: record 5 points past the end of the memos"));
        EXPECT_TRUE(readFile(notes) == memosBefore && readFile(guard) == pointed) << "nothing is written";
    }
}

// A save vouches for the table file as it leaves it, so that the next save need not look at every record;
// any change of the file since is looked at whole. A write of another program in the same tick of the clock
// as our save's gets the same time, which a stamp learned plainly after our save would not tell apart.
TEST_F(County, ASavesVouchForItsPointersHoldsOnlyUntilAnythingChanges) {
    const Path notes = "DATA/guard.fpt";
    const std::string memos = readFile(notes);
    const std::size_t at = start + 4 * length + notesOffset(guard);
    // Writes these bytes of the table in place, with the time of its last write set as asked.
    const auto writeInPlace = [&](std::size_t offset, const std::string& bytes, timespec written) {
        const int file = ::open(guard.c_str(), O_WRONLY);
        ASSERT_GE(file, 0);
        EXPECT_EQ(::pwrite(file, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
                  static_cast<ssize_t>(bytes.size()));
        const timespec times[2] = {{0, UTIME_OMIT}, written};
        EXPECT_EQ(::futimens(file, times), 0);
        ::close(file);
    };
    const auto pointer = [&] {
        const std::string next = std::to_string(bigEndian(readFile(notes), 0, 4));
        return std::string(10 - next.size(), ' ') + next;
    };
    const auto lastWritten = [&] {
        struct stat status {};
        EXPECT_EQ(::stat(guard.c_str(), &status), 0);
        return status.st_mtim;
    };
    const auto laterByOneStep = [](timespec time) {
        return time.tv_nsec == 999'999'999 ? timespec{time.tv_sec + 1, 0}
                                           : timespec{time.tv_sec, time.tv_nsec + 1};
    };
    struct Case {
        const char* change;
        std::function<void()> make;
        std::string found;
    };
    for (const Case& each : std::initializer_list<Case>{
             // Rests on the mark: the time of the last write is that of our own, one step past the mark. A
             // kernel that keeps the time of the last change to the nanosecond catches it by that too, so
             // this case alone would pass without the mark there.
             {"another program's pointer, written in the same tick of the clock as our save",
              [&] { writeInPlace(at, pointer(), laterByOneStep(lastWritten())); },
              "record 5 points past the end of the memos"},
             // Rests on the time of the last change alone, which guards against a writer that also sets the
             // times only once the clock's tick has passed: on some kernels it is the coarse clock's.
             {"another program's pointer, with the time of the last write put back as our save left it",
              [&] {
                  std::this_thread::sleep_for(std::chrono::milliseconds(20));
                  writeInPlace(at, pointer(), lastWritten());
              },
              "record 5 points past the end of the memos"},
             // Rests on the next free block that the vouch was for, which has gone back.
             {"the memo file put back as it was before our save", [&] { writeFile(notes, memos); },
              "record 1 points past the end of the memos"}}) {
        for (const bool sameOpening : {true, false}) {
            SCOPED_TRACE(std::string(each.change) + (sameOpening ? ", one opening" : ", a new opening"));
            writeFile(guard, sound);
            writeFile(notes, memos);
            std::optional<Cursor> cursor(std::in_place, guard);
            cursor->goTo(1);
            cursor->set("notes", Value("Saved first."));
            cursor->goTo(3);
            cursor->set("notes", Value("Saved without a look."));
            each.make();
            const std::string tableBefore = readFile(guard);
            const std::string memosBefore = readFile(notes);
            if (!sameOpening)
                cursor.emplace(guard);
            cursor->goTo(2);
            EXPECT_THAT([&] { cursor->set("notes", Value("Saved last.")); },
                        throwsNaming("DATA/guard.dbf is damaged: " + each.found));
            EXPECT_TRUE(readFile(notes) == memosBefore && readFile(guard) == tableBefore)
                << "nothing is written";
        }
    }
}

// A writer that takes no lock points record 5 at the next free block once a save of ours, which appends a
// record with a memo, is writing its keys. The save vouched for its records before that, and let the memo
// file go, so the next save finds the pointer. What such a writer does between our new next free block and
// the mark just after our last record stays hidden.
TEST_F(County, APointerWrittenWhileASaveWritesItsKeysIsFoundByTheNextSave) {
    const Path notes = "DATA/guard.fpt";
    const Path index = "DATA/guard.cdx";
    const std::size_t at = start + 4 * length + notesOffset(guard);
    const std::string memos = readFile(notes);
    const std::string keys = readFile(index);
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        writeFile(guard, sound);
        writeFile(notes, memos);
        writeFile(index, keys);
        std::optional<Cursor> cursor(std::in_place, guard);
        cursor->goTo(1);
        cursor->set("notes", Value("Saved first."));
        std::atomic<bool> saved{false};
        std::thread other([&] {
            const int table = ::open(guard.c_str(), O_RDWR);
            const int keysFile = ::open(index.c_str(), O_RDONLY);
            std::string bytes(keys.size() + 4096, '\0');
            const auto read = [&](int file, std::size_t size) {
                const ssize_t got = ::pread(file, bytes.data(), size, 0);
                return bytes.substr(0, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
            };
            // Once the new record is counted, the next change of the index is the save's keys.
            while (!saved && littleEndian(read(table, 8), 4, 4) == records)
                std::this_thread::yield();
            const std::string counted = read(keysFile, bytes.size());
            while (!saved && read(keysFile, bytes.size()) == counted)
                std::this_thread::yield();
            const std::string next = std::to_string(bigEndian(readFile(notes), 0, 4));
            const std::string pointer = std::string(10 - next.size(), ' ') + next;
            EXPECT_EQ(::pwrite(table, pointer.data(), pointer.size(), static_cast<off_t>(at)), 10);
            ::close(keysFile);
            ::close(table);
        });
        cursor->append({{"notes", "Appended while another program wrote."}});
        saved = true;
        other.join();
        cursor->goTo(2);
        EXPECT_THAT([&] { cursor->set("notes", Value("Saved last.")); },
                    throwsNaming("DATA/guard.dbf is damaged: record 5 points past the end of the memos"));
    }
}

// A deleted record that points past the memos keeps nothing from being packed, which drops it; any other
// work over the table is refused.
TEST_F(County, ADeletedRecordThatPointsPastTheMemosIsPackedAway) {
    std::string pointed = sound;
    pointed.replace(start + 4 * length + notesOffset(guard), 10, "    999999");
    pointed[start + 4 * length] = '*';
    writeFile(guard, pointed);
    EXPECT_THAT([&] { HeldTable(guard).countDeleted(); },
                throwsNaming("record 5 points past the end of the memos"));
    EXPECT_NO_THROW(HeldTable(guard).countDeleted(true));
    HeldTable(guard).pack();
    EXPECT_TRUE(support::otherReadersAgree(guard));
}

// A pointer that no memo file can answer is the damage of its record, told in the table file with the
// record's number, and gone with the table file's own copy put back: the memo file is not blamed for it.
TEST_F(County, APointerPastTheMemosIsTheRecordsDamageAndGoesWithTheTableFile) {
    for (const auto& [bad, fault] :
         {std::pair{std::string("    999999"), "points past the end of the memos"},
          {std::string("\x80\x96\x98\0      ", 10), "points to its memo with bytes that are no number"}}) {
        SCOPED_TRACE(fault);
        std::string pointed = sound;
        pointed.replace(start + 4 * length + notesOffset(guard), 10, bad);
        writeFile(guard, pointed);
        {
            Cursor cursor(guard);
            cursor.goTo(5);
            EXPECT_THAT([&] { cursor.get("notes"); },
                        throwsNaming("The file DATA/guard.dbf is damaged: record 5 " + std::string(fault)));
        }
        writeFile(guard, sound); // the table file alone, which alone held the damage
        Cursor cursor(guard);
        EXPECT_THAT(cursor.findings(), testing::IsEmpty());
        cursor.goTo(2);
        EXPECT_NO_THROW(cursor.set("notes", Value("Saved after the mend.")));
    }
}

} // namespace
} // namespace tables
