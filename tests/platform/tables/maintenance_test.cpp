/*
 * Checks the work that rewrites whole tables: packing, indexing, copying and carrying records over
 * to other fields. The tests change single bytes of the files or remove one, run the work, and
 * then compare the raw bytes or what a fresh opening reads.
 */
#include "platform/tables/posts.hpp"

namespace tables {
namespace {

using Maintenance = Posts;
using support::readFile;

TEST_F(Maintenance, PackingDropsDeletedRecordsAndOldMemosAndKeepsWhatWeDoNotKnow) {
    open().remove();
    open().set("note", std::string(300, 'x'));
    open().set("note", "short");
    HeldTable(file).dropIndex();
    patch(file, 29, "\x7D");        // a code page
    patch(file, 32 + 32 + 11, "V"); // an unknown type for the feet
    patch(file, 32 + 64 + 11, "G"); // and one that lives in the memo file
    // Bytes 8 to 128 are the rest of the 129-byte header after the record count, which packing has
    // to change.
    const std::string header = readFile(file).substr(8, 121);
    {
        HeldTable table(file);
        EXPECT_EQ(table.countDeleted(), 1U);
        table.pack();
    }
    EXPECT_EQ(readFile(file).substr(8, 121), header);
    // A header of 512 bytes and four blocks of 64: the note of 300 characters alone would take
    // five.
    EXPECT_EQ(readFile("posts.fpt").size(), 512U + 4 * 64);
    EXPECT_EQ(open().row(), (Row{{"name", "ASH"}}));

    // With the known types put back, the values show that packing kept the bytes of the feet and a
    // pointer that still finds its memo.
    patch(file, 32 + 32 + 11, "N");
    patch(file, 32 + 64 + 11, "M");
    EXPECT_EQ(open().row(), (Row{{"name", "ASH"}, {"feet", 20}, {"note", "short"}}));
    EXPECT_EQ(open().recordCount(), 4U);
}

TEST_F(Maintenance, ATableWithoutItsIndexIsReadableUntilItIsIndexedAgain) {
    for (const bool missing : {true, false}) {
        missing ? static_cast<void>(std::filesystem::remove("posts.cdx"))
                : support::writeFile("posts.cdx", "rubbish");
        // Reading in record order needs no index, while an order by name and an append, which must
        // add keys, are refused.
        EXPECT_EQ(support::visibleRows(file).size(), 5U);
        EXPECT_THROW(open("name"), MissingTag);
        EXPECT_THAT([&] { open().append(); }, throwsNaming("posts.cdx"));
        HeldTable(file).buildTags(tags);
        EXPECT_TRUE(support::tagsEqualRecords(file));
    }
    EXPECT_THAT([&] { HeldTable(file).buildTags({{"bad", "nothing"}}); }, throwsNaming("nothing"));
    // The failed build has left the earlier index in place and complete.
    EXPECT_TRUE(support::tagsEqualRecords(file));
}

TEST_F(Maintenance, ACopyIsInTheOlderFormAndReplacesAllOfTheTableBefore) {
    support::copyCounty();
    Cursor kinds("DATA/kinds.dbf");
    copyTable(kinds, file);
    EXPECT_EQ(readFile(file).front(), '\xF5');
    EXPECT_EQ(support::visibleRows(file), support::visibleRows("DATA/kinds.dbf"));
    EXPECT_FALSE(fileExists("posts.cdx"));

    copyTable(kinds, file, {"whole", "text"});
    // Neither of the two fields is a memo, so the mark of a table with memos goes, and the old
    // memo file with it.
    EXPECT_EQ(readFile(file).front(), '\x03');
    EXPECT_EQ(recordLength(file), 22U);
    EXPECT_FALSE(fileExists("posts.fpt"));
}

TEST_F(Maintenance, CarryingOverConvertsWhatSurvivesAndCountsTheRest) {
    const Date day(2024, 2, 29);
    // Text too long is cut and counted, but a number that does not fit leaves nothing rather than
    // some of its digits: 12345 in four places becomes 0 or an empty text. Rounding 1.25 to 1.3
    // counts as a loss too.
    const struct {
        Field from;
        Value before;
        Field to;
        Value after;
        std::size_t losses;
    } cases[] = {{character("f", 9), "abc", character("f", 3), "abc", 0},
                 {memo("f"), "abcd", character("f", 3), "abc", 1},
                 {character("f", 9), "abc", memo("f"), "abc", 0},
                 {character("f", 9), " -1.50", numeric("f", 5, 1), -1.5, 0},
                 {character("f", 9), "12 ft", numeric("f", 5, 1), 0, 1},
                 {numeric("f", 6, 2), 1.25, numeric("f", 5, 1), 1.3, 1},
                 {numeric("f", 6, 0), 12345, numeric("f", 4, 0), 0, 1},
                 {numeric("f", 6, 0), 12345, character("f", 5), "12345", 0},
                 {numeric("f", 6, 0), 12345, character("f", 4), "", 1},
                 {date("f"), day, character("f", 10), "02/29/2024", 0},
                 {character("f", 10), "02/29/2024", date("f"), day, 0},
                 {date("f"), day, numeric("f", 9, 0), 0, 1}};
    for (const auto& each : cases) {
        createTable("from.dbf", {each.from});
        createTable("to.dbf", {each.to});
        // Both cursors end with the round, since the next one creates the same tables anew and an
        // open table refuses that.
        Cursor from("from.dbf");
        Cursor to("to.dbf");
        from.append({{"f", each.before}});
        EXPECT_EQ(carryOver(from, to), each.losses) << each.before;
        to.goTop();
        EXPECT_EQ(to.get("f"), each.after);
    }
}

} // namespace
} // namespace tables
