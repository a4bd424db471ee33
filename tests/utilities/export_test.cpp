/*
 * Exports tables to Excel workbooks and reads the results back cell by cell. One group of tests
 * goes through the dbxexcel window as a clerk would, another calls the builder directly, and the
 * last checks the text of the creation stamp. The fixture replaces the desktop's opener, so a
 * finished workbook lands in a list instead of starting a program. Work files are found in DATA by
 * their leading underscore.
 */
#include "support/documents/documents.hpp"
#include "support/office/office_test.hpp"
#include "utilities/export/builder.hpp"

using namespace tables;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

class ExportTest : public support::OfficeTest {
protected:
    // The path is recorded before the answer is given, so a refused opening is listed too. The
    // answer is read at the time of the call, which lets a test change it between two exports.
    ExportTest() {
        application.desktop().openInDesktop = [this](const std::string& path) {
            opened.push_back(path);
            return spreadsheets;
        };
    }

    void continueWith(const std::string& path) {
        open("dbxexcel");
        clerk.expectWindow("DBXEXCEL");
        clerk.fill("xlsfile.filename", path);
        clerk.click("Continue");
    }

    void expectWorkFileDeleted() {
        // Only the start of the message is checked, because the rest is the work file's own name.
        // The message is then expected as it reads.
        EXPECT_THAT(clerk.message(), StartsWith("deleting work fileDATA\\_"));
        clerk.expectMessage(clerk.message());
        EXPECT_THAT(workFiles(".dbf"), IsEmpty());
    }

    // The extension is compared with its case, and the folder is listed in no particular order.
    // Callers therefore take the first entry only where one file is expected.
    static std::vector<Path> workFiles(const std::string& extension) {
        std::vector<Path> found;
        for (const Path& file : std::filesystem::directory_iterator("DATA"))
            if (file.filename().string().starts_with('_') && file.extension() == extension)
                found.push_back(file);
        return found;
    }

    bool spreadsheets = true; ///< whether this desktop has a program for workbooks
    std::vector<std::string> opened;
};

TEST_F(ExportTest, WritesEveryFieldButTheMemosWithFormatsAndSums) {
    continueWith(pathText(support::fixture("county/DATA/kinds.dbf")));
    clerk.expectBox("Your Excel File is Ready!");
    expectWorkFileDeleted();
    EXPECT_THAT(opened, ElementsAre(pathText(std::filesystem::absolute(workFiles(".xls").at(0)))));

    const support::Sheet sheet = support::readWorkbook(workFiles(".xls").at(0));
    // Row 0 holds the field names. Columns count from 0 in the same order, so column 5 below is
    // "whole" and column 1 is "number".
    EXPECT_THAT(sheet.values.at(0),
                ElementsAre("text", "number", "float", "day", "flag", "whole", "money", "real", "moment"));
    EXPECT_EQ(sheet.fonts[0][0], "Arial 8 bold");
    EXPECT_THAT(sheet.formats.at(2), ElementsAre("@", "0.00", "0.000", "yyyy/mm/dd;@", "@", "0", "$#,##0.00",
                                                 "0.00", "yyyy/mm/dd;@"));
    EXPECT_EQ(sheet.values.at(5).at(5), "number 69997");
    EXPECT_EQ(sheet.formats[5][1], "#,##0.00");
    EXPECT_EQ(sheet.setup.at("page"), "paper 1, portrait, 1 by 99");
    EXPECT_EQ(support::readWorkbook("DBX_to_Excel.xls").values.size(), 4U);
    EXPECT_THAT(column("xlsfile", "filename"), ElementsAre(testing::EndsWith("kinds.dbf")));
    // Everything is kept, so Esc leaves without a question.
    clerk.press("Esc");
    clerk.expectWindow("");
}

TEST_F(ExportTest, AMissingOrEmptyTableWritesNoWorkbook) {
    continueWith("DATA\\nosuch.dbf");
    clerk.expectMessage("Can not find that table");
    clerk.click("Exit");
    // An unusable path is not kept, unlike the good one in the test above.
    EXPECT_THAT(column("xlsfile", "filename"), ElementsAre(""));

    continueWith("DATA\\TOWN.DBF");
    clerk.expectMessage("There are no records in that table");
    expectWorkFileDeleted();
    EXPECT_THAT(workFiles(".xls"), IsEmpty());
}

TEST_F(ExportTest, TheBuilderAsksTwiceBeforeItReplacesAndIsNotReadyWhenItFails) {
    create({"parts", {character("name", 5)}}, {{{"name", "=1+1"}}});
    workspace.add("parts", table("parts"));
    // Answers only the first question and leaves the second to the caller. Something named
    // parts.xls must exist before each call, or the question does not come.
    const auto build = [&] {
        clerk.run([&] {
            utilities::dbxexcel(workspace, application.desktop(), "parts", {character("name", 5)}, 4);
        });
        clerk.expectBox("already exists", "Yes");
    };

    // A folder with something in it counts as existing but cannot be overwritten by a file, so the
    // writing fails after both answers.
    std::filesystem::create_directories("DATA/parts.xls/in-the-way");
    build();
    clerk.expectBox("Are you certain?", "Yes");
    clerk.expectMessage("The Excel file could not be written - see the main window");

    std::filesystem::remove_all("DATA/parts.xls");
    support::writeFile("DATA/parts.xls", "earlier");
    build();
    clerk.expectBox("Are you certain?", "No");
    EXPECT_EQ(support::readFile("DATA/parts.xls"), "earlier");

    spreadsheets = false;
    build();
    clerk.expectBox("Are you certain?", "Yes");
    clerk.expectBox("No program on this computer opens the Excel file.\nIt was saved as\n" +
                    pathText(std::filesystem::absolute("DATA/parts.xls")));
    const support::Sheet sheet = support::readWorkbook("DATA/parts.xls");
    // Text that looks like a formula arrives as the same text and is not calculated.
    EXPECT_EQ(sheet.values.at(2).at(0), "=1+1");
    EXPECT_EQ(sheet.setup.at("page"), "paper 5, landscape, 1 by 99");
}

TEST(CreationStamp, KeepsLeadingZerosUntilOneInTheAfternoon) {
    // Minutes since midnight: 545 is 9 hours 5 minutes and keeps its zero as 09:05am, while 845 is
    // 14:05 and becomes 2:05pm without one.
    const std::pair<int, std::string> cases[] = {
        {545, "09:05am"}, {750, "12:30pm"}, {845, "2:05pm"}, {15, "00:15am"}};
    for (const auto& [minutes, time] : cases)
        EXPECT_EQ(utilities::cStamp({Date(2026, 12, 21), minutes * 60'000}),
                  "Created on Monday, December 21, 2026 @ " + time);
}

} // namespace
