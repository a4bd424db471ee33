#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "support/files/failing_files.hpp"
#include "support/files/folder.hpp"
#include "support/files/other_readers.hpp"
#include "support/files/table_checks.hpp"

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

TEST(OtherReaders, FindWholeRecordsWhereverAWriterDies) {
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
             const support::HeldAtMost parts(3 * recordLength(cursor.path()) + 1);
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
        for (int n = 0;; ++n) {
            SCOPED_TRACE(std::string(each.what) + ", killed at call " + std::to_string(n));
            fs::remove_all("work");
            fs::copy("start", "work");
            support::FailingFiles files(n, support::FailingFiles::Fault::Death);
            const bool acknowledged = attempt([&] {
                Cursor cursor(file, {.files = &files});
                each.save(cursor);
            });
            EXPECT_TRUE(support::lengthCounterAccepts(file, false));
            Cursor(file).goTop(); // our next use
            const std::vector<Row> found = support::visibleRows(file);
            if (n == 0)
                after = found;
            EXPECT_TRUE(support::otherReadersAgree(file));
            EXPECT_TRUE(support::tagsEqualRecords(file));
            if (acknowledged) {
                EXPECT_EQ(found, after);
            } else {
                const std::size_t added = found.size() - before.size();
                ASSERT_TRUE(found.size() >= before.size() && (added == 0 || found.size() == after.size() ||
                                                              (each.part && added % each.part == 0)));
                for (std::size_t i = 0; i < found.size(); ++i)
                    EXPECT_TRUE(found[i] == after[i] || (i < before.size() && found[i] == before[i])) << i;
            }
            if ((n > 0 && !files.struck()) || testing::Test::HasFailure())
                break;
        }
    }
}

} // namespace
} // namespace tables
