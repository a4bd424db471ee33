// Each file call of an operation fails in its turn: once, as on a full disk, or for good, as when the process
// is killed there.

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/variables.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/table_checks.hpp"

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
                return n++ < 24;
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
            FailingFiles files(n, GetParam());
            const bool acknowledged = attempt([&] { operation(files); });
            if (n == 0)
                after = visibleRows(file);
            check(acknowledged, after);
            if (!files.struck()) {
                EXPECT_TRUE(acknowledged);
                if (n > 0)
                    break;
            }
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

    static void change(Cursor& cursor) {
        cursor.setBuffered(true);
        for (const int record : {3, 19}) {
            cursor.goTo(record);
            cursor.set(rowOf(50 + record));
            cursor.append(rowOf(100 + record));
        }
    }

    support::TemporaryFolder folder;
    Rows before;
};

TEST_P(FailingCalls, OfASaveLeaveEachRecordOldOrNewAndTheTagsSound) {
    failEachCall(
        [](FileSystem& files) {
            Cursor cursor(file, {.files = &files});
            change(cursor);
            EXPECT_EQ(cursor.update(), Update::Saved);
        },
        [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

TEST_P(FailingCalls, OfASaveThatIsTriedAgainSaveNothingTwice) {
    failEachCall(
        [](FileSystem& files) {
            Cursor cursor(file, {.files = &files});
            change(cursor);
            attempt([&] { EXPECT_EQ(cursor.update(), Update::Saved); });
            EXPECT_EQ(cursor.update(), Update::Saved);
        },
        [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

TEST_P(FailingCalls, OfAnImportAppendAllOrNothing) {
    failEachCall(importRows,
                 [this](bool acknowledged, const Rows& after) { expectSavedOrNot(acknowledged, after); });
}

// An import held in parts of 100 records: a process that dies leaves the parts that it counted, each record
// whole with its memo, and a failure takes them all back.
TEST_P(FailingCalls, OfAnImportInPartsLeaveWholePartsOrNone) {
    failEachCall(importRowsInParts, [this](bool acknowledged, const Rows& after) {
        expectWholeParts(acknowledged, GetParam() == Fault::Death, after);
    });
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

INSTANTIATE_TEST_SUITE_P(Faults, FailingCalls, testing::Values(Fault::Once, Fault::Death),
                         [](const auto& each) { return each.param == Fault::Once ? "Once" : "Death"; });

} // namespace
} // namespace tables
