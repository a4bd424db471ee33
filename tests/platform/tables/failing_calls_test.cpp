// Each file call of an operation fails in its turn: once, as on a full disk, for good, as when the process
// is killed there, or for good and then the power fails, which loses some of what was not flushed.

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/variables.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/table_checks.hpp"

#include <cstdio>

namespace tables {
namespace {

namespace fs = std::filesystem;
using support::FailingFiles;
using support::visibleRows;
using Fault = FailingFiles::Fault;
using Rows = std::vector<Row>;

const Path file = "work/t.dbf";
const std::vector<Tag> tags{{"name", "name"}, {"last", "LEFT(last,3)", "", true}};

Row rowOf(int n) {
    const std::string text =
        std::to_string(n * 7919 % 1000) + std::string(90, static_cast<char>('a' + n % 26));
    return {{"name", text}, {"note", text}, {"last", text}};
}

void importRowsHolding(FileSystem& files, std::size_t newRecords) {
    Cursor cursor(file, {.files = &files, .holding = {.newRecords = newRecords}});
    int n = 0;
    appendAll(cursor, [&](Row& row) {
        row = {{"name", std::to_string(n)}, {"note", n % 100 == 0 ? "note" : ""}};
        return n++ < 510; // enough to have the tags rebuilt
    });
}

void importRows(FileSystem& files) {
    importRowsHolding(files, Holding().newRecords);
}

/// The same, held in parts of 100 records.
void importRowsInParts(FileSystem& files) {
    importRowsHolding(files, 100 * recordLength("start/t.dbf") + 1);
}

class FailingCalls : public testing::TestWithParam<Fault> {
protected:
    // Full leaves, so that keys split them; and the 19th record lies across two pages of the file.
    FailingCalls() {
        fs::create_directory("work");
        createTable(file, {character("name", 100), memo("note"), character("last", 100)});
        {
            Cursor cursor(file);
            int n = 0;
            appendAll(cursor, [&](Row& row) {
                row = rowOf(n);
                return n++ < 30;
            });
            cursor.goTo(22);
            cursor.remove();
        }
        HeldTable(file).buildTags(tags);
        before = visibleRows(file);
        fs::rename("work", "start");
    }

    /// `check` is told whether the operation was acknowledged, and what it leaves when nothing fails.
    void failEachCall(const std::function<void(FileSystem&)>& operation,
                      const std::function<void(bool, const Rows&)>& check) {
        Rows after;
        for (int n = 0; !HasFailure(); ++n) {
            SCOPED_TRACE("call " + std::to_string(n));
            fs::remove_all("work");
            fs::copy("start", "work");
            FailingFiles files(n, GetParam(), piece);
            // Nothing returns to a process that the power cut stopped.
            const bool acknowledged =
                attempt([&] { operation(files); }) && !(GetParam() == Fault::PowerCut && files.struck());
            if (n == 0)
                after = visibleRows(file);
            check(acknowledged, after);
            afterEachPowerCut(files, [&] { check(acknowledged, after); });
            if (!files.struck()) {
                EXPECT_TRUE(acknowledged);
                if (n > 0)
                    break;
            }
        }
    }

    /// With `Fault::PowerCut`: `check`s what a sample of the ways in which the disk may have lost what was
    /// not flushed leaves, beyond what the kill leaves.
    void afterEachPowerCut(FailingFiles& files, const std::function<void()>& check) const {
        for (int choice = 1; GetParam() == Fault::PowerCut && choice <= 12 && !HasFailure(); ++choice) {
            if (!files.cutPower(choice))
                break;
            SCOPED_TRACE("then the power fails, choice " + std::to_string(choice));
            if (tally) {
                tally->judge([] { return support::opensSound(file); }, check);
                continue;
            }
            // Our next use. Where the disk lost how many records the tags hold, it waits for the keys of
            // others that never come: not for long here.
            Cursor(file, {.patience = std::chrono::milliseconds(50)}).goTop();
            check();
        }
    }

    void expectSavedOrNot(bool acknowledged, const Rows& after) const {
        const Rows found = visibleRows(file);
        if (acknowledged || GetParam() == Fault::Once) {
            EXPECT_EQ(found, acknowledged ? after : before);
        } else {
            ASSERT_TRUE(found.size() == before.size() || found.size() == after.size());
            for (std::size_t i = 0; i < found.size(); ++i)
                EXPECT_TRUE(found[i] == after[i] || (i < before.size() && found[i] == before[i]))
                    << "row " << i;
        }
        EXPECT_TRUE(support::tagsEqualRecords(file));
        FailingFiles unflushed;
        Cursor(file, {.files = &unflushed}).append(rowOf(99));
        EXPECT_EQ(visibleRows(file).back(), rowOf(99));
    }

    /// What an import in parts of 100 records leaves.
    void expectWholeParts(bool acknowledged, bool mayHaveDied, const Rows& after) const {
        const Rows found = visibleRows(file);
        if (acknowledged || !mayHaveDied) {
            EXPECT_EQ(found, acknowledged ? after : before);
        } else {
            ASSERT_GE(found.size(), before.size());
            const std::size_t added = found.size() - before.size();
            EXPECT_TRUE(added % 100 == 0 || found.size() == after.size()) << added << " records stayed";
            EXPECT_EQ(found, Rows(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(found.size())));
        }
        EXPECT_TRUE(support::tagsEqualRecords(file));
        FailingFiles unflushed;
        Cursor(file, {.files = &unflushed}).append(rowOf(99));
        EXPECT_EQ(visibleRows(file).back(), rowOf(99));
    }

    void savesInTurn() {
        const std::string text = rowOf(18).back().second.text();
        const auto acrossPages = [&](Cursor& cursor) {
            cursor.goTo(19);
            cursor.set({{"name", "first"}, {"last", text + "end"}}); // on either side of the page's end
        };
        const struct {
            const char* what;
            bool afterDeadSave; ///< the table starts with the note of `acrossPages` that died before its
                                ///< records
            std::vector<std::function<void(Cursor&)>> saves;
        } cases[] = {
            {"saves of ours",
             false,
             {acrossPages,
              [&](Cursor& cursor) {
                  cursor.goTo(19);
                  cursor.set({{"name", text}});
              },
              [](Cursor& cursor) { cursor.append(rowOf(77)); }}},
            {"a save after one that died", true, {[&](Cursor& cursor) {
                 cursor.goTo(19);
                 cursor.set({{"last", text + "end"}});
             }}},
        };
        for (const auto& each : cases) {
            SCOPED_TRACE(each.what);
            if (each.afterDeadSave) {
                fs::rename("start", "clean");
                for (int n = 1; !fs::exists("start"); ++n) {
                    fs::remove_all("work");
                    fs::copy("clean", "work");
                    FailingFiles dying(n, Fault::Death);
                    attempt([&] {
                        Cursor cursor(file, {.files = &dying});
                        acrossPages(cursor);
                    });
                    if (fs::exists("work/t.wip") && fs::file_size("work/t.wip") != 0)
                        fs::rename("work", "start");
                }
            }
            std::size_t done = 0;
            std::vector<Rows> states{before}; // after each save
            const auto work = [&](FileSystem& files) {
                done = 0;
                Cursor cursor(file, {.files = &files});
                cursor.setBuffered(true);
                for (const auto& save : each.saves) {
                    save(cursor);
                    ASSERT_EQ(cursor.update(), Update::Saved);
                    ++done;
                    if (states.size() <= each.saves.size())
                        states.push_back(visibleRows(file));
                }
            };
            failEachCall(work, [&](bool, const Rows&) {
                const Rows found = visibleRows(file);
                const Rows& old = states.at(done);
                if (done == each.saves.size() || GetParam() == Fault::Once) {
                    EXPECT_EQ(found, old) << done << " saves returned";
                } else {
                    const Rows& next = states.at(done + 1);
                    ASSERT_TRUE(found.size() == old.size() || found.size() == next.size());
                    for (std::size_t i = 0; i < found.size(); ++i)
                        EXPECT_TRUE(found[i] == next[i] || (i < old.size() && found[i] == old[i]))
                            << "row " << i << " after " << done << " saves returned";
                }
                EXPECT_TRUE(support::tagsEqualRecords(file));
            });
            if (each.afterDeadSave) {
                fs::remove_all("start");
                fs::rename("clean", "start");
            }
        }
    }

    static void change(Cursor& cursor) {
        cursor.setBuffered(true);
        for (const int record : {3, 19}) {
            cursor.goTo(record);
            cursor.set(rowOf(50 + record));
            cursor.append(rowOf(100 + record));
        }
    }

    /// Saves `change` in one go.
    static void saveAChange(FileSystem& files) {
        Cursor cursor(file, {.files = &files});
        change(cursor);
        EXPECT_EQ(cursor.update(), Update::Saved);
    }

    support::TemporaryFolder folder;
    Rows before;
    std::uint64_t piece = 4096;         ///< what a power cut keeps or loses whole
    support::CutTally* tally = nullptr; ///< when set, power cuts are counted here, not tested
};

/// Saves, which a power cut must leave as a kill does.
class FailingSaves : public FailingCalls {};

TEST_P(FailingSaves, OfASaveLeaveEachRecordOldOrNewAndTheTagsSound) {
    failEachCall(saveAChange,
                 [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

TEST_P(FailingSaves, OfASaveThatIsTriedAgainSaveNothingTwice) {
    failEachCall(
        [](FileSystem& files) {
            Cursor cursor(file, {.files = &files});
            change(cursor);
            attempt([&] { EXPECT_EQ(cursor.update(), Update::Saved); });
            EXPECT_EQ(cursor.update(), Update::Saved);
        },
        [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

// Saves one after another: whichever call the work stops at, no save that returned is undone, and the one
// after it leaves each record old or new. Each case has a save that needs no note, for it changes only the
// part of the record that lies in one page of the file, and makes the record look half old and half new to a
// note of a save before it: one of ours, or one that died and that the opening saw to.
TEST_P(FailingSaves, OfSavesInTurnUndoNoneThatReturned) {
    savesInTurn();
}

TEST_P(FailingSaves, OfAnImportAppendAllOrNothing) {
    failEachCall(importRows,
                 [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

// An import held in parts of 100 records: a process that dies leaves the parts that it counted, each record
// whole with its memo, and a failure takes them all back.
TEST_P(FailingSaves, OfAnImportInPartsLeaveWholePartsOrNone) {
    failEachCall(importRowsInParts, [this](bool acknowledged, const Rows& after) {
        expectWholeParts(acknowledged, GetParam() != Fault::Once, after);
    });
}

// Not a test: prints how many of the images that power cuts leave are wrong, and how many of those our next
// opening calls sound, when the disk keeps pieces of 4,096 bytes whole and when it keeps only pieces of 512.
// Run it with
//     tables_tests --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_CountWhatPowerCuts*/PowerCut'
TEST_P(FailingSaves, DISABLED_CountWhatPowerCutsLeaveWithSmallerPieces) {
    if (GetParam() != Fault::PowerCut)
        GTEST_SKIP();
    const struct {
        const char* what;
        std::function<void()> run;
    } workloads[] = {
        {"a save",
         [&] {
             failEachCall(saveAChange, [this](bool acknowledged, const Rows& after) {
                 expectSavedOrNot(acknowledged, after);
             });
         }},
        {"an import",
         [&] {
             failEachCall(importRows, [this](bool acknowledged, const Rows& after) {
                 expectSavedOrNot(acknowledged, after);
             });
         }},
        {"an import in parts",
         [&] {
             failEachCall(importRowsInParts, [this](bool acknowledged, const Rows& after) {
                 expectWholeParts(acknowledged, true, after);
             });
         }},
        {"saves in turn", [&] { savesInTurn(); }},
    };
    for (const auto& each : workloads)
        for (const std::uint64_t size : {4096, 512}) {
            support::CutTally counted;
            piece = size;
            tally = &counted;
            each.run();
            std::printf("%-20s pieces of %4d: %4d images, %4d wrong, %4d of them silent\n", each.what,
                        static_cast<int>(size), counted.images, counted.wrong, counted.silent);
            for (const std::string& example : counted.examples)
                std::printf("    %s\n", example.c_str());
        }
    piece = 4096;
    tally = nullptr;
}

// A call fails, and the process dies while it takes the import back: the parts that were counted stay, or
// none, and the table takes writes again.
TEST_F(FailingCalls, OfAnImportInPartsThatDiesTakingItBackLeaveWholePartsOrNone) {
    const Rows after = [] {
        fs::copy("start", "work");
        FailingFiles never;
        importRowsInParts(never);
        return visibleRows(file);
    }();
    for (int n = 1;; ++n) {
        bool struck = false;
        for (int m = 1;; ++m) {
            SCOPED_TRACE("call " + std::to_string(n) + " fails, and call " + std::to_string(m) +
                         " after it dies");
            fs::remove_all("work");
            fs::copy("start", "work");
            FailingFiles files(n);
            files.thenDieAt(m);
            const bool acknowledged = attempt([&] { importRowsInParts(files); });
            expectWholeParts(acknowledged, files.dead(), after);
            struck = files.struck();
            if (!files.dead() || HasFailure())
                break;
        }
        if (!struck || HasFailure())
            break;
    }
}

/// The disk, on which the removal of a save's note fails once, or the flush of its folder afterwards.
class NoteLeftBehind final : public FileSystem {
public:
    NoteLeftBehind(FileSystem& disk, bool removalFails) : disk_(disk), removalFails_(removalFails) {}

    bool failed = false;

    std::unique_ptr<File> open(const Path& path, Access access, Sharing sharing) override {
        return disk_.open(path, access, sharing);
    }
    bool exists(const Path& path) override { return disk_.exists(path); }
    void rename(const Path& from, const Path& to) override { disk_.rename(from, to); }
    void remove(const Path& path) override {
        if (path.extension() == ".wip" && removalFails_)
            strike();
        disk_.remove(path);
        removed_ = path.extension() == ".wip";
    }
    void flushFolderOf(const Path& path) override {
        if (std::exchange(removed_, false))
            strike();
        disk_.flushFolderOf(path);
    }

private:
    void strike() {
        if (!std::exchange(failed, true))
            throw Error("Cannot use the note: the disk has failed");
    }

    FileSystem& disk_;
    bool removalFails_;
    bool removed_ = false;
};

// A save's note whose removal fails, or whose removal the folder's flush does not take to the disk, is seen
// to before the next save: else, once a power cut brought it back, our next opening would finish the record
// that it names over that save, which changed that record back to half old. A note of another writer that is
// alive stays where it is.
TEST_F(FailingCalls, ANoteWhoseRemovalDidNotReachTheDiskIsSeenToBeforeTheNextSave) {
    const std::string text = rowOf(18).back().second.text();
    const auto saves = [&](FileSystem& files, const std::function<void()>& between) {
        Cursor cursor(file, {.files = &files});
        cursor.setBuffered(true);
        cursor.goTo(19);
        cursor.set({{"name", "first"}, {"last", text + "end"}}); // on either side of the page's end
        ASSERT_EQ(cursor.update(), Update::Saved);
        between();
        cursor.goTo(19);
        cursor.set({{"name", text}}); // in the first page alone, which needs no note
        ASSERT_EQ(cursor.update(), Update::Saved);
    };
    const Rows after = [&] {
        fs::copy("start", "work");
        FailingFiles never;
        saves(never, [] {});
        return visibleRows(file);
    }();
    for (const bool removalFails : {true, false})
        for (const bool otherWriter : {false, true}) {
            SCOPED_TRACE(std::string(removalFails ? "the removal fails" : "the folder's flush fails") +
                         (otherWriter ? ", and another writer's note is there by the next save" : ""));
            fs::remove_all("work");
            fs::copy("start", "work");
            FailingFiles disk(0, Fault::PowerCut);
            NoteLeftBehind files(disk, removalFails);
            std::unique_ptr<File> othersNote;
            saves(files, [&] {
                if (otherWriter) {
                    fs::remove("work/t.wip");
                    othersNote = orSystem(nullptr).open("work/t.wip", Access::Create, Sharing::Exclusive);
                }
            });
            EXPECT_TRUE(files.failed);
            if (otherWriter) {
                EXPECT_TRUE(fs::exists("work/t.wip"));
                continue;
            }
            EXPECT_FALSE(fs::exists("work/t.wip"));
            for (int choice = 1; choice <= 12 && disk.cutPower(choice); ++choice) {
                SCOPED_TRACE("then the power fails, choice " + std::to_string(choice));
                EXPECT_EQ(visibleRows(file), after);
            }
        }
}

TEST_P(FailingCalls, OfAPackLoseNothingAndASecondRunFinishes) {
    const auto pack = [](FileSystem& files) {
        HeldTable table(file, &files);
        table.pack();
        table.buildTags(tags);
    };
    failEachCall(pack, [&](bool acknowledged, const Rows&) {
        EXPECT_EQ(visibleRows(file), before);
        if (acknowledged || !Cursor(file).tags().empty()) {
            EXPECT_TRUE(support::tagsEqualRecords(file));
        }
        FailingFiles unflushed;
        pack(unflushed);
        EXPECT_EQ(visibleRows(file), before);
        EXPECT_EQ(fs::file_size("work/t.fpt"), 512 + before.size() * 128);
        EXPECT_EQ(std::distance(fs::directory_iterator("work"), {}), 3);
    });
}

TEST_P(FailingCalls, OfAReplacementLeaveTheOldTableOrTheNew) {
    createTable("new.dbf", {memo("other"), memo("note")});
    Cursor source("new.dbf");
    source.append({{"other", "first"}, {"note", "second"}});
    failEachCall([&](FileSystem& files) { HeldTable(file, &files).replaceWith(source); },
                 [this](bool acknowledged, const Rows& after) {
                     EXPECT_EQ(visibleRows(file), acknowledged ? after : before);
                     EXPECT_TRUE(acknowledged ? Cursor(file).tags().empty()
                                              : bool(support::tagsEqualRecords(file)));
                 });
}

TEST_P(FailingCalls, OfSavingVariablesLeaveTheOldFileOrTheNew) {
    Variables variables;
    variables.set("age", "old");
    variables.save("start/v.mem");
    variables.set("age", "new");
    failEachCall([&](FileSystem& files) { variables.save("work/v.mem", "", &files); },
                 [](bool acknowledged, const Rows&) {
                     Variables found;
                     found.restore("work/v.mem");
                     EXPECT_EQ(found.get("age"), Value(acknowledged ? "new" : "old"));
                 });
}

std::string nameOf(const testing::TestParamInfo<Fault>& each) {
    return each.param == Fault::Once ? "Once" : each.param == Fault::Death ? "Death" : "PowerCut";
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingCalls, testing::Values(Fault::Once, Fault::Death), nameOf);
INSTANTIATE_TEST_SUITE_P(Faults, FailingSaves, testing::Values(Fault::Once, Fault::Death, Fault::PowerCut),
                         nameOf);

} // namespace
} // namespace tables
