/*
 * Fills a workbook, saves it as an .xls file and compares what support::readWorkbook finds there
 * with what went in, so the checks are on the written file and not on the state of the Workbook
 * object. Further tests go to the limits on rows, columns and text length, and expect an Error one
 * step beyond them.
 */
#include "platform/reports/error.hpp"
#include "platform/reports/workbook/workbook.hpp"
#include "support/documents/documents.hpp"
#include "support/files/folder.hpp"

#include <gmock/gmock.h>

namespace reports {
namespace {

using tables::Date;
using namespace testing;

class WorkbookTest : public Test {
protected:
    support::Sheet readBack() {
        book.save("book.xls");
        return support::readWorkbook("book.xls");
    }

    support::TemporaryFolder folder;
    Workbook book{"Runs"};
};

TEST_F(WorkbookTest, CellsKeepTheirTypes) {
    // Numbers and dates are read with a word in front and texts stand bare, so "=SUM(A1:A9)" is
    // seen to have stayed text. Trailing blanks go but the zeros of 007 stay, 64'800'000
    // milliseconds are 18:00, and a date of 1899 comes back as text.
    const struct {
        tables::Value value;
        const char* format;
        const char* read;
    } cases[] = {
        {"=SUM(A1:A9)", "General", "=SUM(A1:A9)"},
        {"007   ", "@", "007"},
        {"Peña – €5\r\nnext", "@", "Peña – €5\nnext"},
        {true, "@", "T"},
        {-1234.5, "$#,##0.00", "number -1234.5"},
        {-83.12345678, "0.00000000", "number -83.12345678"},
        {Date(2024, 2, 29), "yyyy/mm/dd;@", "date 2024-02-29 00:00:00"},
        {tables::DateTime{Date(9999, 12, 31), 64'800'000}, "yyyy/mm/dd;@", "date 9999-12-31 18:00:00"},
        {Date(1899, 5, 4), "yyyy/mm/dd;@", "05/04/1899"},
        {Date(), "yyyy/mm/dd;@", ""},
    };
    for (const auto& each : cases)
        book.addRow({{each.value, book.style({.format = each.format})}});

    const support::Sheet sheet = readBack();
    EXPECT_EQ(sheet.name, "Runs");
    // This stops the test on a mismatch, since the loop below uses the case's index as the row.
    ASSERT_EQ(sheet.values.size(), std::size(cases));
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(sheet.values[row][0], cases[row].read);
        EXPECT_EQ(sheet.formats[row][0], cases[row].format);
    }
}

TEST_F(WorkbookTest, ATableIsSummedFittedAndSetUpForPrinting) {
    book.setColumnStyle(1, book.style({.format = "@"}));
    book.setColumnStyle(2, book.style({.format = "0.00"}));
    const StyleId bold = book.style({.size = 8, .bold = true});
    book.addRow({{"ROAD", bold}, {1000, bold}});
    book.addRow();
    book.addRow({{"A road with a name of thirty-five."}, {999999.25}});
    book.addRow({{"B"}, {1.5}});
    // The sum stands in row 5 and starts at row 3, as the empty row counts too: 999999.25 + 1.5 =
    // 1000000.75, without the 1000 of row 1.
    book.addRow({{}, {SumFrom{3}, book.style({.format = "#,##0.00"})}});
    // The 2 makes rows 1 and 2 the print titles. The ampersand of the path must come out doubled,
    // because a single one starts a code in a header.
    book.setPageSetup({Paper::Legal, true, 2, 99, "C:\\R&D\\a.xls", "Created today"});

    const support::Sheet sheet = readBack();
    EXPECT_EQ(sheet.fonts.at(0).at(0), "Arial 8 bold");
    EXPECT_THAT(sheet.formats.at(3), ElementsAre("@", "0.00"));
    EXPECT_THAT(sheet.values.at(4), ElementsAre("", "number 1000000.75"));
    EXPECT_EQ(sheet.formats.at(4).at(1), "#,##0.00");
    EXPECT_THAT(sheet.widths, ElementsAre(DoubleNear(37, 3), DoubleNear(14, 2)));
    EXPECT_THAT(sheet.setup, UnorderedElementsAre(Pair("Print_Area", "Runs!$A$1:$B$5"),
                                                  Pair("Print_Titles", "Runs!$A$1:$IV$2"),
                                                  Pair("header", "&LC:\\R&&D\\a.xls"),
                                                  Pair("footer", "&LCreated today&RPage &P of &N"),
                                                  Pair("page", "paper 5, landscape, 1 by 99")));
}

// Large enough for texts that run over records, and for an allocation table that outgrows the header.
TEST_F(WorkbookTest, AFullSheetIsReadBackAndOneRowMoreIsRefused) {
    // The row number at the end makes each text different: row 251 gives "x251". Row 7 gives
    // 32,001 characters, still within the 32,767 that a cell can hold.
    const auto textOf = [](int row) {
        return std::string(row == 7 ? 32'000 : row % 250, 'x') + std::to_string(row);
    };
    for (int row = 0; row < Workbook::maxRows; ++row)
        book.addRow({{textOf(row)}});
    // The sheet is full here, and the row count read back below shows that the refused row left
    // nothing behind.
    EXPECT_THAT([&] { book.addRow(); }, ThrowsMessage<Error>(HasSubstr("65,536")));

    const support::Sheet sheet = readBack();
    ASSERT_EQ(sheet.values.size(), Workbook::maxRows);
    for (int row = 0; row < Workbook::maxRows; ++row)
        ASSERT_EQ(sheet.values[row][0], textOf(row));
}

TEST_F(WorkbookTest, TooManyColumnsAndTooLongATextAreRefused) {
    // The last of 60 cells is in column BH, as 60 = 2 × 26 + 8, and its text is one character too
    // long. The 257 cells further down are one more than the 256 columns of a sheet.
    std::vector<SheetCell> row(60);
    row.back() = {std::string(32'768, 'x')};
    EXPECT_THAT([&] { book.addRow(row); }, ThrowsMessage<Error>(HasSubstr("cell BH1 ")));
    EXPECT_THROW(book.addRow(std::vector<SheetCell>(257)), Error);
}

TEST(ColumnLetter, CountsAsASpreadsheetDoes) {
    for (const auto& [column, letters] :
         {std::pair{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {255, "IU"}})
        EXPECT_EQ(columnLetter(column), letters);
}

} // namespace
} // namespace reports
