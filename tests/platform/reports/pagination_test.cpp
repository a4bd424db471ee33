/*
 * Follows records from a table through a report definition to the text of the printed pages. The
 * tests fill small tables, print them with the fixture and compare order, headings, group breaks
 * and totals with sums that can be done by hand. They also cover what does not fit easily: cards
 * and memos longer than a page, and pictures that are large, missing or damaged. Text is compared
 * as extracted from the PDF, so the expected strings depend on how words fall into lines.
 */
#include "platform/reports/fixture.hpp"

#include <QImage>

#include <numeric>

namespace reports {
namespace {

using namespace testing;
using Pagination = ReportTest;

std::string joined(const std::vector<std::string>& pages) {
    return std::accumulate(pages.begin(), pages.end(), std::string());
}

TEST_F(Pagination, AListFollowsTheViewRepeatsItsHeadsAndEndsInTotals) {
    tables::Cursor guard = table("guard");
    // Records are added in falling order, so that the rising order on paper can come only from the
    // index.
    for (int run = 200; run >= 100; --run)
        guard.append({{"guard_no", "G" + std::to_string(run)},
                      {"begfeet", 10},
                      {"endfeet", 22.5},
                      {"replacev", 12000.25}});
    guard.setOrder("guard_no");
    // Of the 101 runs from 100 to 200 the filter drops G150 and leaves 100. Their totals are 100 *
    // (22.5 - 10) = 1,250.00 feet and 100 * 12000.25 = 1,200,025.00.
    guard.setFilter({"guard_no <> ?", {"G150"}});
    // Printing has to begin at the first record in order even though the cursor stands elsewhere,
    // and has to put the cursor back on record 7 afterwards.
    guard.goTo(7);
    variables.set("rname", "By Number");

    const std::vector<std::string> pages = printed(loadDefinition("guard1l"), guard);
    ASSERT_THAT(pages, SizeIs(4));
    EXPECT_THAT(pages, Each(AllOf(HasSubstr("By Number"), HasSubstr("Guardrail Number Route Road Name"))));
    EXPECT_THAT(pages[1], HasSubstr("Page 2 of 4"));
    EXPECT_THAT(pages[3], HasSubstr("Guardrail runs: 100 1,250.00 $1,200,025.00"));

    std::vector<std::string> expected;
    std::vector<std::string> found;
    for (int run = 100; run <= 200; ++run)
        if (run != 150)
            expected.push_back("G" + std::to_string(run));
    std::istringstream words(joined(pages));
    // The run numbers are picked out as words of four characters that begin with G, which passes
    // over longer words such as Guardrail. Comparing the whole sequence finds lost, repeated and
    // misplaced rows at once.
    std::copy_if(std::istream_iterator<std::string>(words), {}, std::back_inserter(found),
                 [](const std::string& word) { return word.size() == 4 && word[0] == 'G'; });
    EXPECT_EQ(found, expected);
    EXPECT_EQ(guard.recordNumber(), 7);
}

TEST_F(Pagination, GroupsAreHeadedByTheRelatedRecordAndTotalledApart) {
    // AB stands before A, so a search by prefix would give township A the name Abbot. Township AA
    // has no record and must not borrow the name of A.
    tables::Cursor town =
        table("town", {{{"unit", "AB"}, {"tname", "Abbot"}}, {{"unit", "A"}, {"tname", "Alder"}}});
    // The sections come to 1 + 15 + 1 = 17 and their lengths to 1 + 15 * 2 + 4 = 35. A blank
    // township forms a group of its own, headed none.
    tables::Cursor roads = table("rdmast", {{{"twp", ""}, {"length", 1}}});
    for (int i = 0; i < 15; ++i)
        roads.append({{"twp", "A"}, {"length", 2}});
    roads.append({{"twp", "AA"}, {"length", 4}});

    const std::vector<std::string> pages = printed(loadDefinition("rdmstit2"), roads, &town);
    ASSERT_THAT(pages, SizeIs(2));
    EXPECT_THAT(pages[0], ContainsRegex("Township: none\n.*sections: 1 1.00.*Township: A Alder\n"));
    // Township A runs over the page break, so its heading is repeated as continued, while its
    // total still counts all 15 sections from both pages.
    EXPECT_THAT(pages[1],
                ContainsRegex("Township: A Alder \\(continued\\).*sections: 15 30.00.*"
                              "Township: AA\n.*sections: 1 4.00.*Report total.*sections: 17 35.00"));
}

TEST_F(Pagination, ACardStaysOnOnePageButALongerMemoRunsOn) {
    std::string notes;
    for (int line = 1; line <= 150; ++line)
        notes += "line " + std::to_string(line) + ".\r\n";
    tables::Cursor town = table("town", {{{"notes", notes}}});
    for (int i = 0; i < 12; ++i)
        town.append({{"tname", "Plain"}});

    const std::vector<std::string> pages = printed(loadDefinition("town"), town);
    // The line break after the full stop shows that the memo's own lines are kept and not run
    // together.
    for (int line = 1; line <= 150; ++line)
        EXPECT_THAT(joined(pages), HasSubstr("line " + std::to_string(line) + ".\n"));
    // The long card begins on the first page and is not moved whole to a later one, where it would
    // not fit either.
    EXPECT_THAT(pages.front(), HasSubstr("line 1.\n"));
    // Both labels belong to the same card, so a card split between them would give a page unequal
    // counts. The first page is left out, since the card with the long memo starts there.
    for (std::size_t page = 1; page < pages.size(); ++page) {
        const QString text = QString::fromStdString(pages[page]);
        EXPECT_EQ(text.count("Township Name"), text.count("Meeting Place")) << pages[page];
    }
}

TEST_F(Pagination, TheTableListNamesItsModule) {
    tables::Cursor files = table("filestat", {{{"tablename", "GUARD"}, {"desc", "Runs"}}});
    variables.set("selmod", "Guardrail");
    EXPECT_THAT(printed(loadDefinition("filest1"), files),
                ElementsAre(AllOf(HasSubstr("Guardrail\n"), HasSubstr("GUARD Runs"))));
}

TEST_F(Pagination, PicturesAreReducedInProportionAndBadOnesLeaveTheirPlaceEmpty) {
    QImage photograph(1500, 3000, QImage::Format_RGB32);
    photograph.fill(Qt::darkGreen);
    std::filesystem::create_directory("pics");
    ASSERT_TRUE(photograph.save("pics/tall.jpg"));
    const std::string bytes = support::readFile("pics/tall.jpg");
    // Half of the bytes keep a valid JPEG beginning, so the damage shows only when the picture is
    // decoded. The next file is no picture at all.
    support::writeFile("pics/cut.jpg", bytes.substr(0, bytes.size() / 2));
    support::writeFile("pics/text.jpg", "no picture");
    // The second name differs from the stored file in letter case and in its separator, yet has to
    // be found. The missing first picture still gets its caption.
    tables::Cursor guard = table("guard", {{{"picfile", "missing.jpg"},
                                            {"pic1cap", "Lost"},
                                            {"picfile2", "PICS\\TALL.JPG"},
                                            {"pic2cap", "North end"},
                                            {"picfile3", "pics/cut.jpg"},
                                            {"picfile4", "pics/text.jpg"}}});

    EXPECT_THAT(printed(loadDefinition("guardp"), guard).front(), HasSubstr("Lost North end"));
    const std::string images = support::outputOf("pdfimages", {"-list", "report.pdf"});
    // Three lines mean that one picture was embedded, so the missing, cut and false ones added
    // nothing.
    EXPECT_EQ(std::ranges::count(images, '\n'), 3) << images; // two lines of headings
    // The picture keeps its shape of 1 to 2: 278 by 556 pixels at 200 to the inch is about 100 by
    // 200 points. The 1500 by 3000 original is reduced before it is stored, which keeps the file
    // small.
    EXPECT_THAT(images, ContainsRegex("image +278 +556 .* 200 +200 "));
}

} // namespace
} // namespace reports
