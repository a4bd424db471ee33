/*
 * Checks the finished output of reports: PDF files, printing to a file in place of a printer, and
 * spreadsheets. Most tests write numbered pages into the fixture's folder and then read them with
 * the Poppler command-line tools or the support readers, so they judge the file itself and not the
 * drawing calls. The spreadsheet test instead loads a real definition and follows its records,
 * related names and sums into the cells.
 */
#include "platform/reports/fixture.hpp"

#include <regex>

namespace reports {
namespace {

using namespace testing;
using Output = ReportTest;

TEST_F(Output, APdfFileEmbedsItsFontsAndTurnsItsPaper) {
    // The blanks around the name are dropped, since the tools below find the file as report.pdf.
    writePdf(numberedPages(1, {792, 612}), " report.pdf ");
    // The three columns say whether the font is embedded, whether it is a subset, and whether it
    // maps to Unicode. Embedding and the Unicode map are required; a subset is optional.
    EXPECT_THAT(support::outputOf("pdffonts", {"report.pdf"}),
                ContainsRegex("LiberationSans.* yes +(yes|no) +yes"));
    EXPECT_THAT(support::outputOf("pdfinfo", {"report.pdf"}), HasSubstr("792 x 612 pts"));
}

TEST_F(Output, ABadPdfNameIsRefusedAndLeavesNothingBehind) {
    std::filesystem::create_directory("folder");
    // The names are blank, in a folder that does not exist and written with a backslash, and taken
    // by a folder.
    for (const auto& each : {std::pair{"  ", "Enter the name"},
                             {"nowhere\\report.pdf", "nowhere does not exist"},
                             {"folder", "Cannot"}})
        EXPECT_THAT([&] { writePdf(numberedPages(1), each.first); },
                    ThrowsMessage<Error>(HasSubstr(each.second)));
    // The one entry left is the folder made above, so no refused name has left a partial file, not
    // even inside it.
    EXPECT_EQ(std::distance(std::filesystem::recursive_directory_iterator("."), {}), 1);
}

TEST_F(Output, AFilePrintedInPlaceOfAPrinterGetsTheChosenPagesAndCopies) {
    PrintSettings settings{.toFile = true, .file = "printed.pdf"};
    // A range past the end stops at the last page, so 3 to 9 of 4 pages gives 3 and 4, and 0 to 0
    // means the whole report. Two copies of 2 to 3 come out as 2, 3, 2, 3 when collated and as 2,
    // 2, 3, 3 when not.
    const struct {
        int from, to, copies;
        bool collate;
        std::vector<std::string> sheets;
    } cases[] = {
        {3, 9, 1, true, {"Sheet 3\n", "Sheet 4\n"}},
        {0, 0, 1, true, {"Sheet 1\n", "Sheet 2\n", "Sheet 3\n", "Sheet 4\n"}},
        {2, 3, 2, true, {"Sheet 2\n", "Sheet 3\n", "Sheet 2\n", "Sheet 3\n"}},
        {2, 3, 2, false, {"Sheet 2\n", "Sheet 2\n", "Sheet 3\n", "Sheet 3\n"}},
    };
    for (const auto& each : cases) {
        settings.from = each.from;
        settings.to = each.to;
        settings.copies = each.copies;
        settings.collate = each.collate;
        EXPECT_EQ(print(numberedPages(4, {792, 612}), settings), 0);
        EXPECT_EQ(support::readPdf("printed.pdf"), each.sheets) << each.from << "-" << each.to;
    }
    EXPECT_THAT(support::outputOf("pdfinfo", {"printed.pdf"}), HasSubstr("792 x 612 pts"));

    // The other settings remain from the last case. Page 3 lies beyond a report of 2 pages, which
    // is an error and not an empty print.
    settings.from = 3;
    EXPECT_THAT([&] { print(numberedPages(2), settings); },
                ThrowsMessage<Error>(HasSubstr("ends on page 2")));
    settings.file = "nowhere/printed.pdf";
    // Four pages make the start at page 3 valid again, so the missing folder is what gets
    // reported.
    EXPECT_THAT([&] { print(numberedPages(4), settings); },
                ThrowsMessage<Error>(HasSubstr("nowhere does not exist.")));
}

/// Where the first word of the first page begins, in points from the sheet's top left corner.
QPointF firstWord(const std::string& file) {
    const std::string boxes = support::outputOf("pdftotext", {"-bbox", "-l", "1", file, "-"});
    std::smatch found;
    // Without a match the test fails but goes on, and the empty point returned below keeps
    // std::stod from being given an empty text, which would throw.
    EXPECT_TRUE(
        std::regex_search(boxes, found, std::regex(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)")re")));
    return found.empty() ? QPointF() : QPointF(std::stod(found[1]), std::stod(found[2]));
}

TEST_F(Output, OnPaperOfAnotherShapeThePageIsCentred) {
    PrintSettings settings{.toFile = true, .file = "letter.pdf"};
    print(numberedPages(1), settings);
    settings.file = "a4.pdf";
    settings.paper = QPageSize::A4;
    print(numberedPages(1), settings);

    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Point);
    // The width decides the scale. A4 is 595 by 842 points, so a Letter page shrinks by 595 / 612
    // = 0.972 to a height of 770, and the 72 points to spare are shared as 36 above and 36 below.
    const double scale = a4.width() / 612;
    const double spare = a4.height() - 792 * scale;
    const QPointF letter = firstWord("letter.pdf");
    const QPointF centred = firstWord("a4.pdf");
    // One point of tolerance allows for rounding in the page size and in the tool's figures.
    EXPECT_NEAR(centred.x(), letter.x() * scale, 1);
    EXPECT_NEAR(centred.y(), spare / 2 + letter.y() * scale, 1);
}

TEST_F(Output, ASpreadsheetHoldsTheReportsValuesAndSums) {
    // Township 02 has no record here, so its name has to stay blank in the sheet and not repeat
    // the one before.
    tables::Cursor town = table("town", {{{"unit", "01"}, {"tname", "Alder"}}});
    tables::Cursor roads =
        table("rdmast",
              {{{"twp", "01"}, {"roadname", "=MILL"}, {"length", 1.25}, {"indate", tables::Date(2025, 6, 1)}},
               {{"twp", "02"}, {"roadname", "OAK"}, {"length", 2}}});

    const tables::Path file =
        writeSpreadsheet(loadDefinition("RDMSTIT2"), {roads, variables, &town}, folder.path());
    EXPECT_EQ(file, folder.path() / "RDMSTIT2.xls");
    // Numbers and dates must be stored as such and not as text, which the reader shows by the
    // words number and date. The last row adds the lengths: 1.25 + 2 = 3.25.
    EXPECT_THAT(
        support::readWorkbook(file).values,
        ElementsAre(
            Contains("Landscape Inspection Report by Township"), Contains(HasSubstr("Harlow")), _,
            ElementsAre("Township", "Township Name", "Road Name", "Road Section", "From Location",
                        "To Location", "Length", "Last Inspected", "Last Cond."),
            ElementsAre("01", "Alder", "=MILL", "", "", "", "number 1.25", "date 2025-06-01 00:00:00", ""),
            ElementsAre("02", "", "OAK", "", "", "", "number 2", "", ""),
            ElementsAre("Total", "", "", "", "", "", "number 3.25", "", "")));
}

} // namespace
} // namespace reports
