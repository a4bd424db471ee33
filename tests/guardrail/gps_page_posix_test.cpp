/*
 * Fills a guardrail's position from a GPS receiver or from the tags of a photograph, and checks
 * the dates, notes and street address that follow from it. The fixture leaves the form in edit
 * mode on the GPS page, so each test starts with its reading. A beginning position goes on to the
 * geocoding service, played by a local server whose recorded requests show when nothing was asked.
 * The services file ties receiver and server to the program, so tests rewrite it before the
 * reading that needs it.
 */
#include "located_test.hpp"
#include "support/geo/patience.hpp"
#include "support/geo/receiver.hpp"

using testing::ElementsAre;

namespace guardrail {
namespace {

class GpsPageTest : public LocatedTest {
protected:
    GpsPageTest() {
        // The blanks after OLD show that notes are trimmed before a line is added, and the
        // beginning shows that geocoding leaves a filled box alone.
        add("guard", {{"gpsnotes", "OLD  "}, {"fromloc", "Own"}});
        open("guard");
        clerk.click("Edit");
        clerk.click("GPS");
    }

    // An empty name stands for a cancelled chooser.
    void choosePhotograph(const std::string& file) {
        clerk.click("Select Geocoded Photo ");
        clerk.expectChooser(file);
    }

    // The reading goes on after the key press, so the boxes can be compared once no interruption
    // is left.
    void readReceiver(const std::string& key) {
        clerk.press(key);
        clerk.waitUntil([&] { return clerk.interruption().empty(); });
    }
};

TEST_F(GpsPageTest, TheReceiverGivesBothPointsAndOnlyTheBeginningIsGeocoded) {
    clerk.press("Alt+L");
    clerk.expectMessage("GPS Receiver not communicating on port        1 Check System Variables");

    support::Receiver receiver(support::nmeaFix({41.5, -83.25}));
    // The file is written anew as a whole, so the server's settings are repeated beside the
    // receiver's.
    support::writeFile(geo::servicesFile, server.settings() + receiver.settings());
    readReceiver("Alt+N");
    // Alt+N sets the ending point and asks for no address; the beginning is still zero.
    EXPECT_EQ(shown({"latitude", "endlat", "endlong", "address"}), "0.00000000|41.50000000|-83.25000000|");

    readReceiver("Alt+L");
    clerk.click("Save");
    // The road name is the address without its house number and town.
    EXPECT_THAT(saved({"latitude", "gpsdate", "address", "road_name", "fromloc"}),
                ElementsAre("41.50000000|05/17/2011|412 ELM STREET, MILLBROOK|ELM STREET|Own"));
    // The notes grow in the order of the readings, so the ending comes first.
    EXPECT_THAT(saved({"gpsnotes"}),
                ElementsAre("OLD GPS ENDING COORDINATES ADDED 05/17/2011 GPS COORDINATES ADDED 05/17/2011"));
}

TEST_F(GpsPageTest, AReceiverThatTalksWithoutAPositionIsToBeAskedAgain) {
    const support::Patience patience(&geo::Patience::receiver, std::chrono::milliseconds(300));
    // Both sentences are well formed but carry no fix: the quality in GGA is 0 and the status in
    // RMC is V. The receiver thus counts as answering, unlike one that is silent.
    support::Receiver receiver(support::nmeaSentence("GPGGA,120000,,,,,0,00,,,M,,M,,") +
                               support::nmeaSentence("GPRMC,120000,V,,,,,,,170511,,,N"));
    support::writeFile(geo::servicesFile, server.settings() + receiver.settings());
    clerk.press("Alt+L");
    clerk.expectMessage(
        "GPS Receiver on port 1 answers, but has no position yet. Wait a moment and try again");
    clerk.press("Alt+N");
    clerk.expectMessage(
        "GPS Receiver on port 1 answers, but has no position yet. Wait a moment and try again");
    clerk.click("Save");
    // Neither key leaves a date, a note or a zero position sent for geocoding.
    EXPECT_THAT(saved({"latitude", "endlat", "gpsdate", "gpsnotes", "address"}),
                ElementsAre("0.00000000|0.00000000||OLD|"));
    EXPECT_THAT(server.requests(), ElementsAre());
}

TEST_F(GpsPageTest, APhotographGivesTheBeginningAndNoDateBeforeToday) {
    // The address must be found even though the file now names nothing but the geocoding host and
    // its key.
    loseReachabilityHost();
    choosePhotograph(photograph("old.jpg"));
    // 41 + 24/60 + 12.2/3600 is 41.40339 to five places, negative for south. The picture was taken
    // in 2010, before the office's date, so that date is used instead.
    EXPECT_EQ(shown({"latitude", "longitude", "gpsdate", "gpsnotes"}),
              "-41.40339000|-83.25000000|05/17/2011|OLD GPS COORDINATES ADDED 05/17/2011");
    EXPECT_THAT(clerk.shown("guard.address"), testing::StartsWith("412 ELM STREET"));

    choosePhotograph(photograph("new.jpg", "2012:01:02 00:00:00"));
    // This picture is dated after the office's day and therefore gives its own date.
    EXPECT_EQ(clerk.shown("guard.gpsdate"), "01/02/2012");
}

TEST_F(GpsPageTest, APhotographWithoutAPositionChangesOnlyItsPath) {
    const std::string file = (folder.path() / "plain.jpg").string();
    // It has a date but no position, and without a position the date is not taken either.
    support::writePhotograph(file, {.dateTime = "2012:01:02 00:00:00"});
    choosePhotograph(file);
    choosePhotograph("");
    clerk.click("Save");
    EXPECT_THAT(saved({"gpspic", "gpsdate", "gpsnotes"}), ElementsAre(file + "||OLD"));
    EXPECT_THAT(server.requests(), ElementsAre());
}

TEST_F(GpsPageTest, APhotographWhoseTagsCannotBeReadIsNamedAndChangesOnlyItsPath) {
    const std::string file = photograph("cut.jpg", "2012:01:02 00:00:00");
    const std::string whole = support::readFile(file);
    // First a picture cut short by 100 bytes, then text that is no picture at all. The whole file
    // had a position, so a partial reading would show in the boxes.
    for (const std::string& damaged : {whole.substr(0, whole.size() - 100), std::string("no picture")}) {
        support::writeFile(file, damaged);
        choosePhotograph(file);
        clerk.expectBox("The tags of the photograph " + file +
                        " could not be read, so it gives no position.");
    }
    clerk.click("Save");
    EXPECT_THAT(saved({"gpspic", "latitude", "gpsdate", "gpsnotes", "address"}),
                ElementsAre(file + "|0.00000000||OLD|"));
    EXPECT_THAT(server.requests(), ElementsAre());
}

TEST_F(GpsPageTest, AFailedRequestIsReportedAndThePositionStays) {
    const support::Patience patience(&geo::Patience::geocoding, std::chrono::milliseconds(300));
    // The answers cover a refusal in good XML, an HTTP error whose text repeats the key, JSON in
    // place of XML, XML cut off after 150 characters, and no answer within the 300 milliseconds
    // set above. The repeated key must appear as three dots in the report.
    const std::pair<support::HttpAnswer, std::string> cases[] = {
        {support::statusAnswer("REQUEST_DENIED"), "failed: REQUEST_DENIED"},
        {{"<GeocodeResponse><status>REQUEST_DENIED</status><error_message>This key " + server.service().key +
              " is not allowed here.</error_message></GeocodeResponse>",
          403},
         "failed: HTTP status 403: REQUEST_DENIED This key ... is not allowed here."},
        {{R"({"status": "OK", "results": [{"formatted_address": "412 Elm Street"}]})"},
         "failed: the answer is not the service's XML"},
        {{support::addressAnswer("412 Elm Street").body.substr(0, 150)},
         "failed: the answer is not the service's XML"},
        {{.status = 0}, "failed: no answer came within 0.3 seconds"},
    };
    const std::string waiting = "Waiting for the street address from " + server.service().host;
    for (const auto& [answer, reason] : cases) {
        std::string shownMeanwhile;
        // The answer is made while the form waits, which is the moment to read its message. The
        // blocking call hands the reading to the desktop's thread and holds the answer back until
        // it is done; it would deadlock if made from that same thread.
        server.answerBy([&, answer = answer](const std::string&) {
            QMetaObject::invokeMethod(
                &application.desktop(), [&] { shownMeanwhile = clerk.message(); },
                Qt::BlockingQueuedConnection);
            return answer;
        });
        choosePhotograph(photograph("rail.jpg"));
        clerk.expectBox(reason);
        EXPECT_EQ(shownMeanwhile, waiting);
        EXPECT_EQ(shown({"latitude", "address"}), "-41.40339000|");
        EXPECT_THAT(logged.back(), testing::Not(testing::HasSubstr(server.service().key)));
    }
    // One failure is logged for each case, so none is lost or reported twice.
    EXPECT_EQ(logged.size(), std::size(cases));
    EXPECT_EQ(clerk.message(), "");
}

} // namespace
} // namespace guardrail
