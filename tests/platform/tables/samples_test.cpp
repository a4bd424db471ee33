// The sample county was written by the sibling programs' engine.

#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "support/files/folder.hpp"
#include "support/files/table_checks.hpp"

#include <gmock/gmock.h>

#include <iterator>
#include <sstream>

namespace tables {
namespace {

using Orders = std::map<std::string, std::vector<RecordNumber>>;

// Reads one order per line: the text before the colon is the tag, the rest its record numbers.
// "NAME: 3 1 2" gives orders["name"] = {3, 1, 2}. The tag is lowered because the map is later
// matched against the table's own tags.
Orders expectedOrders(const std::string& table) {
    Orders orders;
    std::istringstream lines(support::readFile(support::fixture("orders/" + table + ".orders")));
    for (std::string tag, numbers; std::getline(lines, tag, ':') && std::getline(lines, numbers);) {
        std::istringstream in(numbers);
        orders[lower(tag)].assign(std::istream_iterator<RecordNumber>(in), {});
    }
    return orders;
}

// The ASSERT leaves only this helper on failure, so the caller runs on. With the counts equal,
// looking up each expected tag also shows that the table has no extra one.
void expectOrders(const Path& file, const Orders& orders) {
    Cursor cursor(file);
    ASSERT_EQ(cursor.tags().size(), orders.size());
    for (auto [tag, records] : orders) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(support::recordsInTag(file, tag), records);
        // The index itself is held to all its records, deleted ones included, but browsing is
        // expected to leave those out. The structured binding copies each entry, so erasing here
        // leaves the caller's map whole.
        std::erase_if(records, [&](RecordNumber record) {
            cursor.goTo(record);
            return cursor.deleted();
        });
        cursor.setOrder(tag);
        EXPECT_EQ(support::shownRecords(cursor), records);
        cursor.setOrder(tag, true);
        EXPECT_THAT(support::shownRecords(cursor),
                    testing::ElementsAreArray(records.rbegin(), records.rend()));
    }
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

class Samples : public testing::Test {
protected:
    // Members are built before this body runs, so the temporary folder exists by the time the
    // county is copied.
    Samples() { support::copyCounty(); }
    support::TemporaryFolder folder;
};

TEST_F(Samples, EveryTagGivesTheExpectedOrderAsFoundAndAsRebuilt) {
    for (const std::string table : {"guard", "raw", "rdhist", "rdmast"}) {
        SCOPED_TRACE(table);
        const Path file = "DATA/" + table + ".dbf";
        expectOrders(file, expectedOrders(table));
        // The temporary cursor ends with this statement, before HeldTable opens the same file;
        // only the list of tags lives on.
        const std::vector<Tag> tags = Cursor(file).tags();
        HeldTable(file).buildTags(tags);
        expectOrders(file, expectedOrders(table));
    }
}

TEST_F(Samples, TheSiblingsTagsAreKeptUp) {
    for (const std::string table : {"guard", "raw", "rdhist", "rdmast", "dwsfmast", "town"}) {
        const Path file = "DATA/" + table + ".dbf";
        const std::vector<Row> rows = support::visibleRows(file);
        Cursor cursor(file);
        cursor.setBuffered(true);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            cursor.goTo(static_cast<RecordNumber>(i + 1));
            // Rounds 0, 5, 10 and so on delete; the others overwrite the record with another row,
            // so that keys move. With 10 rows, round 3 takes row 21 % 10 = 1.
            i % 5 == 0 ? cursor.remove() : cursor.set(rows[i * 7 % rows.size()]);
            cursor.append(rows[i]);
            // Saves fall after rounds 0, 40, 80, so the first batch holds one round and later ones
            // forty; the update after the loop saves the remainder.
            if (i % 40 == 0) {
                ASSERT_EQ(cursor.update(), Update::Saved);
            }
        }
        ASSERT_EQ(cursor.update(), Update::Saved);
        EXPECT_TRUE(support::tagsEqualRecords(file));
    }
}

TEST_F(Samples, AnIntegerFieldMayHaveKeysOfFourBytes) {
    HeldTable("DATA/kinds.dbf").buildTags({{"whole", "whole"}});
    std::string index = support::readFile("DATA/kinds.cdx");
    index[1024 + 12] = 4;
    support::writeFile("DATA/kinds.cdx", index.replace(1016, 8, "UNSAVED!")); // to have the tag rebuilt

    Cursor kinds("DATA/kinds.dbf");
    kinds.setOrder("whole");
    // Record 1 holds 70000, record 2 holds -3 and record 3 is blank, so the blank sorts between
    // them.
    EXPECT_EQ(support::shownRecords(kinds), (std::vector<RecordNumber>{2, 3, 1}));
    EXPECT_TRUE(kinds.seek(-3));
    EXPECT_FALSE(kinds.seek(0.5));
    // As 32 bits, -3 is FFFFFFFD; with the sign bit flipped it is 7FFFFFFD, which puts negative
    // keys before positive ones when compared byte by byte.
    EXPECT_THAT(support::readFile("DATA/kinds.cdx"), testing::HasSubstr("\x7F\xFF\xFF\xFD"));
}

TEST_F(Samples, EveryFieldTypeIsReadAndWrittenAsTheSiblingsDo) {
    const std::string before = support::readFile("DATA/kinds.dbf");
    Cursor kinds("DATA/kinds.dbf");
    EXPECT_EQ(kinds.get("number"), Value(12.5));
    EXPECT_EQ(kinds.get("float"), Value(0.125));
    EXPECT_EQ(kinds.get("whole"), Value(70000));
    EXPECT_EQ(kinds.get("money"), Value(1234.5678));
    EXPECT_EQ(kinds.get("real"), Value(2.75));
    EXPECT_EQ(kinds.get("moment").display(), "02/29/2024 14:05:00");
    kinds.skip();
    EXPECT_EQ(kinds.get("whole"), Value(-3));
    EXPECT_EQ(kinds.get("money"), Value(-0.01));
    EXPECT_EQ(kinds.get("moment").display(), "12/31/1999 23:59:59");
    const Row second = kinds.row();
    kinds.skip();
    for (const auto& [name, value] : kinds.row())
        EXPECT_TRUE(value.isBlank()) << name;

    kinds.append(second);
    EXPECT_EQ(kinds.row(), second);
    // Records are 70 bytes long: the second starts at 616 + 70 = 686, the appended fourth at 616 +
    // 210 = 826. Their last four bytes, the memo pointer, are left out because the copy's memo may
    // lie elsewhere.
    const std::size_t start = 616, length = 70, memoPointer = 4;
    EXPECT_EQ(support::readFile("DATA/kinds.dbf").substr(start + 3 * length, length - memoPointer),
              before.substr(start + length, length - memoPointer));
}

} // namespace
} // namespace tables
