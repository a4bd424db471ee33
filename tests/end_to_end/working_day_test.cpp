/*
 * Plays one working day in the real program, from an empty township table to a guardrail numbered
 * by a changed setting. The steps build on each other's records, so their order is fixed. Each one
 * drives the program by keys and menu entries, then mostly checks the files it wrote with other
 * readers than the program's own. A local web service answers for addresses, and a second office
 * supplies records to import. Where Tabs have to be typed, their number is worked out from the
 * forms themselves.
 */
#include "end_to_end/workstation.hpp"
#include "guardrail/tables.hpp"
#include "platform/tables/maintenance.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "support/documents/documents.hpp"
#include "support/files/other_readers.hpp"
#include "support/geo/sample_files.hpp"
#include "support/geo/web_services.hpp"
#include "support/office/office_test.hpp"

#include <QUrl>

#include <gmock/gmock.h>

using namespace testing;
namespace fs = std::filesystem;

namespace end_to_end {
namespace {

// Used both to make the neighbour's sample and to count what the import must add.
constexpr std::size_t neighboursRuns = 3;

auto records(const std::string& table) {
    return support::recordsByOtherReader("DATA/" + table + ".dbf");
}

// Matches a record that contains all the given "name=value" texts, in whatever order and among
// whatever others.
template <class... Fields>
auto has(const Fields&... fields) {
    return AllOf(Contains(std::string(fields))...);
}

/// The boxes of a form, on a new record where it keeps records, in the order in which Tab visits them from
/// `first`, as the program builds the form: here, in an office of its own. The clerk's Tabs are counted from
/// it, so that a box added to a form changes none of them.
class TabOrder {
public:
    // AsOpened is for a form that keeps no records, where there is no new one to ask for.
    enum class Start { NewRecord, AsOpened };

    // The office lasts only as long as this constructor; the list of boxes is all that remains of
    // it.
    TabOrder(const std::string& program, const std::string& first, Start start = Start::NewRecord) {
        Office office;
        office.walk(program, first, start, boxes_);
    }

    /// As many Tabs as lead from one box to another that follows it.
    std::string from(const std::string& box, const std::string& to) const {
        // Gives a box's place in the list. An unknown name is reported and gives the place past
        // the end.
        const auto at = [this](const std::string& source) {
            const auto found = std::ranges::find(boxes_, source);
            EXPECT_NE(found, boxes_.end()) << source << " is not in the tab order";
            return found - boxes_.begin();
        };
        // If one box stands at place 2 and the other at 5, the result is three Tabs. Should the
        // order be wrong, this reports it without stopping, and the limit of 0 below keeps a
        // negative difference from becoming an enormous length.
        EXPECT_LT(at(box), at(to)) << to << " does not follow " << box;
        return std::string(static_cast<std::size_t>(std::max<std::ptrdiff_t>(at(to) - at(box), 0)), '\t');
    }

private:
    // Derived from the test fixture to get at its members, and made by hand here instead of by the
    // test framework.
    class Office : public support::OfficeTest {
    public:
        void walk(const std::string& program, const std::string& first, Start start,
                  std::vector<std::string>& boxes) {
            open(program);
            if (start == Start::NewRecord)
                clerk.press("Ctrl+N");
            clerk.clickBox(first);
            // Ends when the focus comes back to a box already listed, so the number of boxes need
            // not be known.
            for (std::string at = first; std::ranges::find(boxes, at) == boxes.end();
                 at = clerk.activeSource()) {
                boxes.push_back(at);
                clerk.press("Tab");
            }
        }

    private:
        // The base class is abstract without it; nothing runs it.
        void TestBody() override {}
    };

    std::vector<std::string> boxes_;
};

// A box that is typed full passes the focus on by itself, so no Tab follows "ASH" or "CR-0012".
class WorkingDay : public Test {
protected:
    WorkingDay() {
        // The first photograph lies at 41 + 30/60 = 41.5 north and 83 + 15/60 = 83.25 west, and
        // west is negative. It gets Quarry Rd; any other point, such as the second photograph's,
        // gets Ferry Ln.
        services.answerBy([](const std::string& point) {
            return support::addressAnswer(point == "41.500000,-83.250000"
                                              ? "12 Quarry Rd, Ashgrove, OH 43001, USA"
                                              : "7 Ferry Ln, Ashgrove, OH 43001, USA");
        });
        // All of this is laid out before startWork, so the program finds it from its first moment.
        support::writeFile(geo::servicesFile, services.settings());

        fs::create_directory("camera");
        support::writePhotograph("camera/a.jpg",
                                 {"2024:05:17 09:30:00", "N 41/1 30/1 0/1", "W 83/1 15/1 0/1"});
        support::writePhotograph("camera/b.jpg",
                                 {"2024:05:18 10:00:00", "N 41/1 45/1 0/1", "W 83/1 30/1 0/1"});
        support::outputOf(INSTALL_OFFICE, {"neighbour", "--sample", std::to_string(neighboursRuns)});
    }

    void addTownship() {
        clerk.choose("Township Master File Form");
        clerk.press("ctrl+n");
        clerk.type("ASHAshgrove");
        clerk.press("ctrl+s ctrl+F4");
        // A failed ASSERT leaves only this method. The test itself stops because it wraps each
        // step in ASSERT_NO_FATAL_FAILURE.
        ASSERT_THAT(records("town"), ElementsAre(has("unit=ASH", "tname=Ashgrove")));
    }

    void addRoad() {
        clerk.choose("Road Master File Form");
        const TabOrder road("vtroad", "rdmast.route");
        clerk.press("ctrl+n");
        // The last Tabs lead to the township box and nothing is typed there, since the next keys
        // choose its value from a list.
        clerk.type("CR-0012Mill Road" + road.from("rdmast.roadname", "rdmast.loccode") + "CR-0012-01" +
                   road.from("rdmast.loccode", "rdmast.fromloc") + "Depot Street" +
                   road.from("rdmast.fromloc", "rdmast.toloc") + "County Line" +
                   road.from("rdmast.toloc", "rdmast.beglog") + "1.25" +
                   road.from("rdmast.beglog", "rdmast.endlog") + "3.5" +
                   road.from("rdmast.endlog", "rdmast.twp"));
        clerk.press("F10 Return ctrl+s ctrl+F4"); // the township
        ASSERT_THAT(records("rdmast"),
                    ElementsAre(has("recnum=1.00000000", "route=CR-0012", "roadname=Mill Road",
                                    "endlog=3.50000000", "twp=ASH")));
    }

    void addGuardrail() {
        const TabOrder guard("guard", "guard.unit");
        clerk.choose("Guardrail File Form");
        clerk.press("ctrl+n F10 Return"); // the township
        // The road section, which brings the rest of the location.
        clerk.type(guard.from("guard.unit", "guard.loccode"));
        clerk.press("F10 Return");
        // "L" fills the side box, so 27 lands in the height box and the next Tabs are counted from
        // there. In the same way the full date passes the focus on to `guard.daterep`, from which
        // the last Tabs are counted.
        clerk.type(
            guard.from("guard.loccode", "guard.side") + "L27" + guard.from("guard.height", "guard.material") +
            "Steel" + guard.from("guard.material", "guard.begfeet") + "100" +
            guard.from("guard.begfeet", "guard.endfeet") + "350" + guard.from("guard.endfeet", "guard.date") +
            "05162024" + guard.from("guard.daterep", "guard.guard_no"));
        clerk.press("F10 ctrl+s ctrl+F4"); // the next number
        ASSERT_THAT(records("guard"),
                    ElementsAre(has("unit=ASH", "route_no=CR-0012", "road_name=Mill Road",
                                    "loccode=CR-0012-01", "fromloc=Depot Street", "side=L", "material=Steel",
                                    "endfeet=350.00000000", "date=05/16/2024", "guard_no=000001")));
    }

    void createRecordsFromPhotographs() {
        clerk.choose("Create Records in Guardrail Master File from Pictures");
        clerk.type("camera");
        clerk.press("alt+c");
        // Addresses come from the web service while the program works on, so the test waits for
        // the last one to reach the memo file. It is looked for in capitals, as the program stores
        // it.
        clerk.await("the second photograph's address", [] {
            return support::readFile("DATA/guard.fpt").find("7 FERRY LN") != std::string::npos;
        });
        clerk.press("space"); // "2 Guardrail Master File Records created"
        // The typed guardrail comes first and was checked before. The new ones continue its
        // numbering, and the second has its road name from the address, without the house number.
        ASSERT_THAT(records("guard"),
                    ElementsAre(_,
                                has("guard_no=000002", "gpsdate=05/17/2024", "latitude=41.50000000",
                                    "address=12 QUARRY RD, ASHGROVE, OH 43001, USA"),
                                has("guard_no=000003", "longitude=-83.50000000", "road_name=FERRY LN")));
    }

    void importNeighboursRecords() {
        clerk.choose("Import Guardrail Records");
        clerk.type("neighbour/DATA/guard.dbf");
        clerk.press("alt+a space"); // "Guardrail records have been appended"
        const auto ours = records("guard");
        // The three are the typed guardrail and the two from photographs. The size is checked
        // first because the next check steps three records in.
        ASSERT_THAT(ours, SizeIs(3 + neighboursRuns));
        // The neighbour's records must arrive in their order with every field unchanged, the
        // guardrail numbers included.
        ASSERT_EQ(std::vector(ours.begin() + 3, ours.end()),
                  support::recordsByOtherReader("neighbour/DATA/guard.dbf"));
    }

    void writeReport() {
        clerk.choose("Guardrail Master File Reports");
        clerk.press("alt+c ctrl+F4");
        // 250.00 is the length of the typed guardrail, from 100 to 350 feet.
        ASSERT_THAT(support::readPdf("pdffiles/GUARD.pdf"),
                    ElementsAre(AllOf(HasSubstr("Mill Road"), HasSubstr("250.00"), HasSubstr("QUARRY RD"))));
    }

    void exportWorkbook() {
        clerk.choose("Export Tables to Excel");
        clerk.type("DATA/guard.dbf");
        clerk.press("alt+c");
        clerk.acknowledge(); // "Your Excel File is Ready!"
        // The file may exist before anything is written to it, so it must also have content.
        clerk.await("the workbook to be opened", [] {
            return fs::exists(Workstation::openedDocuments) && !fs::is_empty(Workstation::openedDocuments);
        });
        clerk.press("space ctrl+F4"); // "deleting work file"

        // The program hands over a URL with a line end after it; the workbook reader needs a plain
        // path.
        const QUrl opened(QString::fromStdString(support::readFile(Workstation::openedDocuments)).trimmed());
        ASSERT_THAT(support::readWorkbook(opened.toLocalFile().toStdString()).values,
                    AllOf(Contains(has("Mill Road", "number 350", "000001")), Contains(has("FERRY LN"))));
    }

    void changeSettings() {
        // The counter's box is on the settings form too, so one walk covers both the address and
        // the last guardrail number.
        const TabOrder settings("vtsysvar", "cfaddr1", TabOrder::Start::AsOpened);
        clerk.choose("System Variables");
        clerk.type("1 Garage Way" + settings.from("cfaddr1", "gardnum.lastgard") + "000500");
        clerk.press("alt+c");
        leaveSystemMenu();
        ASSERT_THAT(records("gardnum"), ElementsAre(has("lastgard=000500")));
    }

    void updateAndReindex() {
        // The new release gives the guardrails one more field.
        std::vector<tables::Field> fields = guardrail::guardTable().fields;
        // One character more makes the record longer than the installed table's, and that
        // difference is what makes the update rebuild it.
        fields.push_back(tables::character("painted", 1));
        tables::removeTable("NEWQANDU/guard.dbf");
        tables::createTable("NEWQANDU/guard.dbf", fields);

        // Taken before the update, to compare with both the backup and the rebuilt table.
        auto expected = records("guard");
        clerk.choose("Run System Update");
        // One space is enough only because no value is lost: otherwise a message about the losses
        // would come before this one.
        clerk.press("y space"); // "System Update Completed - Please run Index Data Files"
        leaveSystemMenu();
        ASSERT_EQ(support::recordsByOtherReader("OLDQANDU/guard.dbf"), expected);

        // The update builds no tags, so the rebuilt table needs this before its pickers are used
        // again.
        clerk.choose("Index Data Files");
        leaveSystemMenu();
        for (auto& record : expected)
            record.emplace_back("painted=");
        // The same records in the same order, each with the added field, blank, at its end.
        ASSERT_EQ(records("guard"), expected);
    }

    // A new process has to work from what the first one left on disk.
    void restart() {
        clerk.press("alt+f x");
        ASSERT_EQ(clerk.awaitExit(), EXIT_SUCCESS);
        clerk.startWork();
    }

    /// The pickers need the rebuilt tags, and the number follows the changed setting.
    void addLastGuardrail() {
        const TabOrder guard("guard", "guard.unit");
        clerk.choose("Guardrail File Form");
        clerk.press("ctrl+n F10 Return");
        clerk.type(guard.from("guard.unit", "guard.guard_no"));
        // The setting said 500 was the last number, so F10 must give 000501, although the highest
        // number typed or made from photographs is 000003.
        clerk.press("F10 ctrl+s ctrl+F4");
        ASSERT_THAT(records("guard").back(), has("unit=ASH", "guard_no=000501"));
    }

    void goHome() {
        clerk.press("alt+f x");
        ASSERT_EQ(clerk.awaitExit(), EXIT_SUCCESS);
    }

    /// The utilities drop it down when they are done.
    void leaveSystemMenu() { clerk.press("Escape Escape"); }

    // Members are destroyed in reverse, so the program is ended before the services that it may
    // still be asking.
    support::WebServices services; // first, for the program to inherit the trust in it
    Workstation clerk;
};

TEST_F(WorkingDay, LeavesFilesThatOtherProgramsReadAndNoErrors) {
    clerk.startWork();
    ASSERT_NO_FATAL_FAILURE(addTownship());
    ASSERT_NO_FATAL_FAILURE(addRoad());
    ASSERT_NO_FATAL_FAILURE(addGuardrail());
    ASSERT_NO_FATAL_FAILURE(createRecordsFromPhotographs());
    ASSERT_NO_FATAL_FAILURE(importNeighboursRecords());
    ASSERT_NO_FATAL_FAILURE(writeReport());
    ASSERT_NO_FATAL_FAILURE(exportWorkbook());
    ASSERT_NO_FATAL_FAILURE(changeSettings());
    ASSERT_NO_FATAL_FAILURE(updateAndReindex());
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(addLastGuardrail());
    ASSERT_NO_FATAL_FAILURE(goHome());

    // Read after the program has ended, so that everything it had to write is in the files.
    for (const std::string table : {"guard", "rdmast", "town"})
        EXPECT_TRUE(support::otherReadersAgree("DATA/" + table + ".dbf"));
    // The address typed into the settings must have outlived the restart and the last save.
    EXPECT_THAT(support::readFile("control.mem"), HasSubstr("1 Garage Way"));
    EXPECT_FALSE(fs::exists(shell::errorLogFile)) << support::readFile(shell::errorLogFile);
}

} // namespace
} // namespace end_to_end
