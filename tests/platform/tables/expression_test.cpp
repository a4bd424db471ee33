/*
 * Evaluates expressions and filters on a table with one record and checks values, number formats,
 * error messages and the binding of filter values. Each test gets its own folder and a fresh
 * record. Two tests change it, one through the bytes of the file and one through the cursor.
 */
#include "platform/tables/posts.hpp"

namespace tables {
namespace {

class Expressions : public testing::Test {
protected:
    static Cursor oneRecord() {
        createTable("t.dbf", {character("desc", 8), numeric("length", 7, 2), date("date"), date("empty"),
                              memo("left")});
        Cursor cursor("t.dbf");
        // The field empty is left out, so it holds an empty date. The name fills 5 of its 8
        // characters; the 3 blanks after it show up in the results below.
        cursor.append(
            {{"desc", " Peña"}, {"length", -12.5}, {"date", Date(2024, 2, 29)}, {"left", "a memo"}});
        return cursor;
    }

    support::TemporaryFolder folder;
    // Declared after the folder, because members are made in this order: the table needs the
    // folder to exist, and the cursor goes before the folder does.
    Cursor cursor = oneRecord();
};

TEST_F(Expressions, GiveTheirValues) {
    // The first case is 1 + 2 * 12.5 / 5 = 6. A minus between texts moves the blanks of the left
    // one to the end, and STR gives asterisks where a number does not fit, as -13 in a width of 2.
    const std::pair<std::string, Value> cases[] = {
        {"1 + 2 * -length / (8 - 3)", 6},
        {"length / 0", 0},
        {"Desc + 'x'", " Peña   x"},
        {"desc - \"x\" + [|]", " Peñax   |"},
        {"STR(length) + STR(length, 7, 2) + STR(length, 2)", "       -13 -12.50**"},
        {"DTOS(date + 1) + DTOS(empty) + '|'", "20240301        |"},
        {"date - {^2024-02-01}", 28},
        {"UPPER(desc) + lower(desc)", " PEÑA    peña"},
        {"LEFT(left, 3) + RIGHT(left, 2) + RIGHT('ab', 9)", "a mmoab"},
        {"SUBSTR(desc, 3, 2) + SUBSTR(left, 5) + SUBSTR(left, 99)", "eñmo"},
        {"PADL(ALLTRIM(desc), 6, '0') + PADR('abc', 2) + PADL(7, 2)", "00Peñaab 7"},
        {"TRIM(desc) + RTRIM(desc) + LTRIM(desc) + '|'", " Peña PeñaPeña   |"},
        {"VAL(' 3.5 ft')", 3.5},
        {"IIF(EMPTY(empty) .AND. !EMPTY(left), date, empty)", Date(2024, 2, 29)},
        {"desc = ' Peña' .and. desc == ' Peña      '", true},
        {"desc = ' Pe' .OR. desc = '' .OR. desc = ' PEÑA'", false},
        {"1<2.AND.2<=2.AND.3>2.AND.2>=2.AND.1#2.AND.1!=2.AND.1<>2", true},
        {".T. .OR. .T. .AND. .F.", true},
        {".NOT. 1 = 2 .AND. DELETED()", false},
        {"empty < date", true},
    };
    for (const auto& [expression, value] : cases)
        EXPECT_EQ(cursor.evaluate(expression), value) << expression;
}

TEST_F(Expressions, WriteANumberAlikeHoweverItsFieldSpellsIt) {
    const std::string sound = support::readFile("t.dbf");
    for (const char* spelling : {"   0.50", "    .50", "0000.50", "    0.5", "  0.500", "0.50   "}) {
        // Each spelling is 7 bytes, as wide as the field, so nothing after it shifts. It goes into
        // a copy of the sound bytes, and goTop then reads the record again.
        support::writeFile("t.dbf", std::string(sound).replace(sound.find(" -12.50"), 7, spelling));
        cursor.goTop();
        EXPECT_EQ(cursor.evaluate("STR(length, 7, 2) + STR(length, 7)"), Value("   0.50      1")) << spelling;
    }
}

TEST_F(Expressions, ThatMakeNoSenseAreQuotedInTheError) {
    // The 5,000 open parentheses must end in an ordinary error too, not exhaust the stack.
    for (const std::string& expression : std::vector<std::string>{
             "", "width", "desc + 1", "date = 1", "1 +", "(1", "'open", "1 2", "NOW()", "LEFT(desc)",
             "IIF(.T., 1, 'a')", "?", "{^2023-02-29}", std::string(5000, '(')})
        EXPECT_THAT([&] { cursor.evaluate(expression); }, throwsNaming('"' + expression + '"'));
    EXPECT_THAT([&] { cursor.setFilter("length"); }, throwsNaming("not a condition"));
}

TEST_F(Expressions, TakeAFiltersValuesAsValuesOnly) {
    // Pasted into the text, this value would read desc = '' .OR. .T. .OR. '' and match any record.
    EXPECT_FALSE(cursor.matches({"desc = ?", {"' .OR. .T. .OR. '"}}));
    EXPECT_TRUE(cursor.matches({"desc = ?", {" Peña"}}));

    cursor.set("desc", "5' 2\"?");
    // Only the first question mark takes a value; the one in quotes is plain text, so a single
    // value is given.
    Filter filter("desc = ? .OR. desc = '?'", {"5' 2\"?"});
    filter &= {"length >= ? .AND. date <= ? .AND. empty = ?", {-12.5, Date(9999, 12, 31), Date()}};
    EXPECT_TRUE(cursor.matches(filter));
    // The filter written out as text, with both kinds of quotes and an empty date among its
    // values, must parse back to the same condition.
    EXPECT_TRUE(cursor.matches(filter.text())) << filter.text();
    // Shows that the parts are joined as wholes: since .AND. binds tighter than .OR., an ungrouped
    // join would still match through desc = ? alone.
    filter &= ".F.";
    EXPECT_FALSE(cursor.matches(filter));
}

} // namespace
} // namespace tables
