/*
 * Imports guardrails from another table through the import form and checks which records arrive,
 * what is reported, and what the form remembers. The fixture puts one guardrail in the office's
 * table and four records in the source, deletes one of those, and opens the form. An import is all
 * or nothing: when the source is damaged or a value does not fit, neither the guardrails nor the
 * remembered file name change.
 */
#include "guardrail_test.hpp"
#include "platform/tables/files/bytes.hpp"

using tables::Date;
using testing::ElementsAre;

namespace guardrail {
namespace {

class ImportTest : public GuardrailTest {
protected:
    ImportTest() {
        using namespace tables;
        addNumbered({"ours"});
        create({"other",
                {character("guard_no", 5), character("road_name", 40), date("date"), memo("notes"),
                 numeric("postspc", 9, 2), character("foreign", 3)}},
               {
                   {{"guard_no", "gone"}, {"road_name", "Elm"}},
                   {{"guard_no", "ours"}, {"road_name", "elm"}, {"notes", "Bent"}},
                   {{"guard_no", "late"}, {"road_name", "Elm"}, {"date", Date(2012, 1, 1)}},
                   {{"guard_no", "oak"}, {"road_name", "Oak"}},
               });
        // The deleted record bears the road name Elm, so it would be appended if deletion marks
        // were ignored.
        table("other").remove();
        open("impguard");
    }

    void import(const std::string& file) {
        clerk.fill("getfile1", file);
        clerk.click("Append Records");
    }
};

TEST_F(ImportTest, AppendsWhatLiesWithinTheRangesAndOffersThemAgain) {
    add("rdmast", {{"roadname", "Elm"}});
    clerk.clickBox("roadnamee6");
    clerk.press("F10");
    clerk.expectWindow("Select Road Section");
    clerk.press("Enter");
    // With Elm and this date as upper ends, one record remains: "oak" lies past Elm, and "late" is
    // dated one day after the end. The record with "elm" passes because case is ignored, and its
    // empty date does not shut it out.
    clerk.fill("datee6", "12312011");
    import("DATA\\other");
    clerk.expectMessage("Guardrail records have been appended: 1 record.");
    clerk.expectWindow("");
    EXPECT_THAT(saved({"guard_no", "road_name", "notes"}), ElementsAre("ours||", "ours|elm|Bent"));

    // The first opening changes the date and leaves without importing. The second must still show
    // 12/31/2011, since the choices are stored by an import and not by Exit.
    for (int opening = 0; opening < 2; ++opening) {
        open("impguard");
        EXPECT_EQ(clerk.shown("getfile1") + " " + clerk.shown("datee6"), "DATA\\other 12/31/2011");
        clerk.fill("datee6", "01012000");
        clerk.click("Exit");
    }
}

TEST_F(ImportTest, ASourceFoundAmissIsNamedAndLeftAsItIs) {
    std::string other = support::readFile("DATA/other.dbf");
    // Bytes 4 to 7 of the header hold the record count. The deleted record still takes up its
    // place, so four records stand against a count of 3.
    tables::putLittleEndian(other, 4, 4, 3); // of its four records
    support::writeFile("DATA/other.dbf", other);
    import("DATA\\other");
    clerk.expectBox("No guardrail records were appended, since the table DATA/other.dbf could not be read "
                    "whole:\n\nThe file DATA/other.dbf is damaged: it holds 1 whole record past the 3 that "
                    "it counts.\n\nNothing in this program mends a table that it imports from");
    clerk.click("Exit");
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("ours"));
    EXPECT_THAT(column("tbvdparm", "filesel"), ElementsAre(""));
    // Compared byte for byte, as an import must not mend or touch its source.
    EXPECT_TRUE(support::readFile("DATA/other.dbf") == other);
}

TEST_F(ImportTest, TheGuardrailTableCanBeImportedIntoItself) {
    clerk.click("Select File");
    clerk.expectChooser((folder.path() / "DATA/guard.dbf").string());
    clerk.click("Append Records");
    // One record and no more: the pass must not go on to the records that it appends itself.
    clerk.expectMessage("Guardrail records have been appended: 1 record.");
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("ours", "ours"));
}

TEST_F(ImportTest, ASourceThatCannotBeTakenWholeIsReportedAndNothingIsAppended) {
    // The value fits the source's own field but not the guardrail's. It stands in the last record,
    // after others that could be taken, so an import that wrote as it read would leave some
    // behind.
    add("other", {{"postspc", 12345}});
    // Forty bytes end within the first field descriptor, so not even the header is whole.
    support::writeFile("torn.dbf", support::readFile("DATA/other.dbf").substr(0, 40));
    for (const auto& [file, report] : {std::pair{"", "No table"},
                                       {"nosuch.dbf", "nosuch"},
                                       {"torn.dbf", "torn"},
                                       {"DATA\\other.dbf", "postspc"}}) {
        import(file);
        clerk.expectBox(report);
    }
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre("ours"));
    EXPECT_THAT(column("tbvdparm", "filesel"), ElementsAre(""));
}

} // namespace
} // namespace guardrail
