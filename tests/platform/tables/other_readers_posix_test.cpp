#include "platform/tables/maintenance.hpp"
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

} // namespace
} // namespace tables
