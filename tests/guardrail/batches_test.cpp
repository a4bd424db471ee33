/*
 * Runs two batches against a geocoding server that each test scripts: getdadd looks up addresses
 * for stored records, and getpicsd makes records of a folder's photographs. Records or pictures
 * and the server's answers are laid down first; then the run starts, and its boxes and messages
 * are taken in the order of their appearance. What is left in the table, the log and the server's
 * list of requests shows the outcome. The answer callbacks run while a request is open, so they
 * also press keys or close the window in mid-run.
 */
#include "located_test.hpp"
#include "platform/tables/files/bytes.hpp"
#include "support/geo/patience.hpp"

#include <QTimer>

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;

namespace guardrail {
namespace {

class BatchTest : public LocatedTest {
protected:
    void createFrom(const std::string& pictures) {
        open("getpicsd");
        clerk.fill("spics", pictures);
        clerk.press("Alt+C");
    }
};

TEST_F(BatchTest, GeocodingCountsTheAnsweredRequestsAndSumsUpItsFailures) {
    // The point arrives as latitude and longitude with a comma between. Record 1 falls through to
    // OVER_QUERY_LIMIT, 3 gets an address, 4 gets ZERO_RESULTS, and 6 gets an answer without a
    // status, which counts as a failure.
    server.answerBy([](const std::string& point) {
        if (point.starts_with("-1."))
            return support::addressAnswer("Mill &amp; Pike, Millbrook");
        // The longitude has to be in the prefix, because the first record has latitude 3 as well.
        if (point.starts_with("3.000000,2"))
            return support::HttpAnswer{R"({"results": [{"formatted_address": "Elm Street"}]})"};
        return support::statusAnswer(point.starts_with("2.") ? "ZERO_RESULTS" : "OVER_QUERY_LIMIT");
    });
    // Records 2 and 5 have a zero for one coordinate, so they cause no request and keep their old
    // address.
    for (const auto& [latitude, longitude] : {std::pair{3, 1}, {0, 1}, {-1, -1}, {2, 1}, {1, 0}, {3, 2}})
        add("guard", {{"latitude", latitude}, {"longitude", longitude}, {"address", "OLD"}});
    loseReachabilityHost();

    open("getdadd");
    clerk.click("Continue");
    clerk.expectBox("2 records could not be geocoded");
    // Of the four requests, two failed; one answer held an address and one none.
    clerk.expectMessage("     2 Guardrail Master File Records updated");
    clerk.expectWindow("");
    // Record 4 keeps its old address, though it is in the count of 2. The address that did come is
    // stored in capitals.
    EXPECT_THAT(column("guard", "address"),
                ElementsAre("OLD", "OLD", "MILL & PIKE, MILLBROOK", "OLD", "OLD", "OLD"));
    EXPECT_EQ(server.requests().size(), 4u);
    EXPECT_THAT(logged, ElementsAre(HasSubstr("Record 1"), HasSubstr("Record 6")));
}

TEST_F(BatchTest, GeocodingStopsAtEscBetweenTwoRecordsWithItsCountSoFar) {
    for (const int latitude : {1, 2, 3, 4})
        add("guard", {{"latitude", latitude}, {"longitude", 1}});
    forms::Desktop& desktop = application.desktop();
    server.answerBy([&desktop](const std::string& point) {
        if (point.starts_with("2.")) // pressed twice while the second record waits for its address
            QMetaObject::invokeMethod(&desktop, [&desktop] {
                desktop.typeKey(Qt::Key_Escape);
                desktop.typeKey(Qt::Key_Escape);
            });
        return support::addressAnswer("412 Elm Street, Millbrook");
    });

    open("getdadd");
    clerk.click("Continue");
    clerk.expectMessage("     2 Guardrail Master File Records updated");
    clerk.expectWindow("");
    // The second record is finished in spite of the keys, and the third and fourth are not asked
    // for. The second Esc must not take the count off the screen either.
    EXPECT_THAT(column("guard", "address"),
                ElementsAre("412 ELM STREET, MILLBROOK", "412 ELM STREET, MILLBROOK", "", ""));
    EXPECT_EQ(server.requests().size(), 2u);
}

TEST_F(BatchTest, GeocodingKeepsItsCountOnScreenAfterAnEscDuringTheLastRequest) {
    add("guard", {{"latitude", 1}, {"longitude", 1}});
    forms::Desktop& desktop = application.desktop();
    // With one record there is no later one at which the Esc could stop the run. The key must not
    // be left over to dismiss the closing message.
    server.answerBy([&desktop](const std::string&) {
        QMetaObject::invokeMethod(&desktop, [&desktop] { desktop.typeKey(Qt::Key_Escape); });
        return support::addressAnswer("412 Elm Street, Millbrook");
    });

    open("getdadd");
    clerk.click("Continue");
    clerk.expectMessage("     1 Guardrail Master File Records updated");
    clerk.expectWindow("");
}

TEST_F(BatchTest, GeocodingSaysAtOnceThatEscStopsItAfterTheRequestThatStalls) {
    // The wait has to outlast the look at the screen, which is taken 300 ms after it is posted, so
    // that the request still stalls then.
    const support::Patience patience(&geo::Patience::geocoding, std::chrono::milliseconds(1500));
    for (const int latitude : {1, 2})
        add("guard", {{"latitude", latitude}, {"longitude", 1}});
    forms::Desktop& desktop = application.desktop();
    std::string shownMeanwhile;
    std::string statusMeanwhile;
    server.answerBy([&](const std::string&) {
        clerk.pressMeanwhile("Esc");
        QMetaObject::invokeMethod(&desktop, [&] {
            QTimer::singleShot(std::chrono::milliseconds(300), &desktop, [&] {
                shownMeanwhile = clerk.message();
                statusMeanwhile = clerk.status();
            });
        });
        // Status 0 stands for no answer at all: the request runs into its time limit.
        return support::HttpAnswer{.status = 0};
    });

    open("getdadd");
    clerk.click("Continue");
    clerk.expectBox("1 record could not be geocoded");
    clerk.expectMessage("     0 Guardrail Master File Records updated");
    const std::string note = "Stopping after this record, as soon as the geocoding service answers";
    EXPECT_EQ(shownMeanwhile, "ATTEMPTING TO REVERSE GEO-CODE GUARDRAIL RECORD     1\n" + note);
    EXPECT_EQ(statusMeanwhile, note);
    EXPECT_EQ(server.requests().size(), 1u);
}

TEST_F(BatchTest, GeocodingIsNotClosedUnderItsRunByTheWindowsCloseBox) {
    for (const int latitude : {1, 2})
        add("guard", {{"latitude", latitude}, {"longitude", 1}});
    // The close comes during the first record, so the second address shows that the run went on to
    // its end.
    server.answerBy([this](const std::string& point) {
        if (point.starts_with("1."))
            clerk.closeMeanwhile();
        return support::addressAnswer("412 Elm Street, Millbrook");
    });

    open("getdadd");
    clerk.click("Continue");
    clerk.expectMessage("     2 Guardrail Master File Records updated");
    clerk.expectWindow("");
    EXPECT_THAT(column("guard", "address"), Each("412 ELM STREET, MILLBROOK"));
}

TEST_F(BatchTest, GeocodingGivesUpWhenTheServiceStopsAnswering) {
    const support::Patience patience(&geo::Patience::geocoding, std::chrono::milliseconds(200));
    for (int latitude = 1; latitude <= 8; ++latitude)
        add("guard", {{"latitude", latitude}, {"longitude", 1}});
    // Requests 1 and 2 go unanswered, 3 is answered and sets the row of failures back to zero, and
    // 4, 5 and 6 make three in a row. So six requests are sent and five records fail; records 7
    // and 8 are neither asked for nor counted as failures.
    server.answerBy([](const std::string& point) {
        return point.starts_with("3.") ? support::addressAnswer("412 Elm Street")
                                       : support::HttpAnswer{.status = 0};
    });

    open("getdadd");
    clerk.click("Continue");
    clerk.expectBox("The geocoding service has not answered 3 requests in a row, so no more were sent.\n\n"
                    "5 records could not be geocoded");
    clerk.expectMessage("     1 Guardrail Master File Records updated");
    EXPECT_THAT(column("guard", "address"), ElementsAre("", "", "412 ELM STREET", "", "", "", "", ""));
    EXPECT_EQ(server.requests().size(), 6u);
    EXPECT_THAT(logged, Each(HasSubstr("no answer came within 0.2 seconds")));
}

TEST_F(BatchTest, GeocodingWithoutAHostFailsOnceAndNotForEveryRecord) {
    // The run now finds no host. Two records wait, yet one log entry is expected, since the cause
    // is the same for both.
    support::writeFile(geo::servicesFile);
    for (const int latitude : {1, 2})
        add("guard", {{"latitude", latitude}, {"longitude", 1}});
    open("getdadd");
    clerk.click("Continue");
    clerk.expectBox("is not set");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("is not set")));
}

TEST_F(BatchTest, EveryPhotographOfAFolderBecomesANumberedRecordEvenWhenItIsDamaged) {
    // A folder named like a picture is passed over, and so is the .jpeg file below.
    std::filesystem::create_directories("pics/folder.jpg");
    photograph("pics/B.JPG");
    photograph("pics/other.jpeg");
    support::writeFile("pics/a.jpg", "no picture");
    photograph("pics/c.jpg", "2009:11:12 08:00:00");
    const std::string whole = support::readFile("pics/c.jpg");
    // Cutting off the last 100 bytes spoils the file but leaves its date readable, so c.jpg keeps
    // 11/12/2009 and gets no position.
    support::writeFile("pics/c.jpg", whole.substr(0, whole.size() - 100));
    server.answerBy([](const std::string& point) {
        return point.starts_with("0.") ? support::statusAnswer("ZERO_RESULTS")
                                       : support::addressAnswer("412 Elm Street, Millbrook");
    });

    createFrom("pics");
    clerk.expectBox(
        "The tags of 2 photographs could not be read, so their records have no position, and a date "
        "only where one could still be read:\n\na.jpg\nc.jpg");
    clerk.expectMessage("     3 Guardrail Master File Records created");
    // The numbers follow the names without regard to case: a, B, c, where plain byte order would
    // put B first.
    EXPECT_THAT(saved({"guard_no", "gpspic", "date", "gpsdate", "latitude", "fromloc"}),
                ElementsAre("000001|pics\\a.jpg|||0.00000000|",
                            "000002|pics\\B.JPG|04/03/2010|04/03/2010|-41.40339000|412 ELM STREET",
                            "000003|pics\\c.jpg|11/12/2009|11/12/2009|0.00000000|"));
    EXPECT_THAT(logged, ElementsAre(HasSubstr("pics\\a.jpg could not be read"),
                                    HasSubstr("pics\\c.jpg could not be read")));
    EXPECT_EQ(column("guard", "notes").back(), " GPS COORDINATES ADDED 05/17/2011");
    open("getpicsd");
    EXPECT_EQ(clerk.shown("spics"), "pics\\");
}

TEST_F(BatchTest, PhotographsStillBecomeRecordsOnceTheServiceHasStoppedAnswering) {
    const support::Patience patience(&geo::Patience::geocoding, std::chrono::milliseconds(200));
    std::filesystem::create_directory("pics");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "e.jpg"})
        photograph("pics/" + std::string(name));
    // After the third unanswered request no more are sent. All five pictures still get a record
    // with the position from their own tags, and an empty address.
    server.answer({.status = 0});

    createFrom("pics");
    clerk.expectBox("The geocoding service has not answered 3 requests in a row, so no more were sent.");
    clerk.expectMessage("     5 Guardrail Master File Records created");
    EXPECT_THAT(saved({"latitude"}), Each("-41.40339000"));
    EXPECT_THAT(column("guard", "address"), Each(""));
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(BatchTest, AKeyPressedWhilePhotographsBecomeRecordsLeavesTheirCountOnScreen) {
    std::filesystem::create_directory("pics");
    photograph("pics/a.jpg");
    server.answerBy([this](const std::string&) {
        clerk.pressMeanwhile("Esc");
        return support::addressAnswer("412 Elm Street, Millbrook");
    });

    createFrom("pics");
    clerk.expectMessage("     1 Guardrail Master File Records created");
    clerk.expectWindow("");
    EXPECT_THAT(saved({"address"}), ElementsAre("412 ELM STREET, MILLBROOK"));
}

TEST_F(BatchTest, PhotographsBecomeRecordsSilentlyWhileTheReachabilityHostDoesNotAnswer) {
    const support::Patience patience(&geo::Patience::reachability, std::chrono::milliseconds(300));
    support::SilentHost silent;
    // Geocoding still points to the test's server, so a request that got past the reachability
    // check would be counted there.
    support::writeFile(geo::servicesFile, "[geocoding]\nhost=" + server.service().host +
                                              "\nkey=k\nreachability_host=" + silent.host() + '\n');
    std::filesystem::create_directory("pics");
    for (const char* name : {"a.jpg", "b.jpg", "c.jpg"})
        photograph("pics/" + std::string(name));
    // The host answers once the first record is saved, so that a batch that asked it again would reach the
    // service for the last record at least.
    QTimer firstSaved;
    QObject::connect(&firstSaved, &QTimer::timeout, [&] {
        // Bytes 4 to 7 of a DBF header hold the number of records, low byte first, so this sees
        // the first save while the run is under way.
        if (tables::littleEndian(support::readFile("DATA/guard.dbf"), 4, 4) > 0) {
            silent.answer();
            firstSaved.stop();
        }
    });
    firstSaved.start(5);

    createFrom("pics");
    clerk.expectMessage("     3 Guardrail Master File Records created");
    // Had the host stayed silent to the end, zero requests would prove little. As it answers after
    // the first save, zero means that the first verdict was kept for the whole batch.
    EXPECT_FALSE(firstSaved.isActive()) << "the host answered from the second record on";
    EXPECT_THAT(saved({"latitude", "address"}), Each("-41.40339000|"));
    EXPECT_EQ(server.requests().size(), 0u);
    EXPECT_THAT(logged, ElementsAre());
}

TEST_F(BatchTest, WhenTheNumbersRunOutTheRunStopsWithItsTrueCount) {
    photograph("a.jpg");
    photograph("b.jpg");
    // The counter steps from 8 to 9 for a.jpg. The next step, to 10, is refused, so b.jpg gets no
    // record.
    table("gardnum").set("lastgard", "8");
    loseReachabilityHost();
    createFrom(".\\");
    clerk.expectMessage("No number can be assigned: the counter gardnum is full");
    clerk.expectMessage("     1 Guardrail Master File Records created");
    EXPECT_THAT(saved({"guard_no", "gpspic", "address"}), ElementsAre("9|.\\a.jpg|"));
}

TEST_F(BatchTest, AFolderThatIsMissingOrTooLongToKeepMakesNoRecord) {
    createFrom("nosuch");
    clerk.expectBox("nosuch");

    // This folder exists and holds a picture, so its length alone is the reason for the refusal.
    const std::string deep(100, 'd');
    std::filesystem::create_directory(deep);
    photograph(deep + "/a.jpg");
    clerk.click("Select Directory");
    clerk.expectChooser((folder.path() / deep).string());
    clerk.click("Continue");
    EXPECT_THAT(clerk.message(), HasSubstr("too long"));
    clerk.expectMessage(clerk.message());
    EXPECT_THAT(column("guard", "guard_no"), ElementsAre());
}

} // namespace
} // namespace guardrail
