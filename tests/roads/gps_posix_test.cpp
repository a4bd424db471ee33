/*
 * Works the GPS form of a road against a simulated receiver and simulated web services, and checks
 * both the messages and the record left in the table. The fixture writes the settings that lead
 * the program to the two simulations and then opens the form. A read-out takes a position from the
 * receiver and then asks for its street address, so a test can let either step fail, stall or be
 * stopped by a key. The last two tests call the geocoding functions directly, without the form's
 * buttons.
 */
#include "platform/tables/text.hpp"
#include "roads/gps/geocoder.hpp"
#include "roads/road_form_test.hpp"
#include "support/geo/patience.hpp"
#include "support/geo/receiver.hpp"
#include "support/geo/web_services.hpp"

#include <QTimer>

#include <thread>

using support::addressAnswer;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

class RoadGpsTest : public RoadFormTest {
protected:
    RoadGpsTest() {
        services.answer(addressAnswer("412 Elm Street, Millbrook, OH, USA"));
        // The settings must be written before the form opens and uses them. Both simulations are
        // members, so they exist by now and can say how they are reached.
        support::writeFile(geo::servicesFile, services.settings() + receiver.settings());
        clerk.click("GPS");
    }

    // The position messages come before anything about the address, so this also holds in a test
    // where the address is refused. FROM and TO read the same point, as the receiver goes on
    // sending the same fix.
    void readOut(const std::string& end) {
        clerk.click("Retrieve GPS " + end + " Location");
        EXPECT_EQ(receiver.speed(), 4800);
        clerk.expectMessage("GPS Receiver detected on port        1");
        clerk.expectMessage("Latitude          41.50000000 Longitude         -83.25000000");
    }

    support::WebServices services;
    support::Receiver receiver{support::nmeaFix({41.5, -83.25})};
};

TEST_F(RoadGpsTest, AReadOutStoresThePointWithItsDateNoteAndAddress) {
    EXPECT_FALSE(clerk.isEnabled("Retrieve GPS FROM Location"));
    clerk.click("Edit");
    readOut("FROM");
    services.answer(addressAnswer("Broadway, Millbrook"));
    readOut("TO");
    // Up to Save the read-outs live in the form alone, and the table is unchanged.
    EXPECT_TRUE(table("rdmast").get("address").isBlank());
    clerk.click("Save");

    const tables::Cursor road = table("rdmast");
    // The notes grow at the end of what was there, one entry for each read-out. The locations take
    // the address up to its first comma, so "412 Elm Street, Millbrook, OH, USA" gives 412 ELM
    // STREET. The road already had the name Elm, which is kept.
    for (const auto& [field, value] : tables::Row{
             {"latitude1", 41.5},
             {"longitude2", -83.25},
             {"indate", tables::Date(2011, 5, 17)},
             {"notes", "OLD GPS FROM COORDINATES ADDED 05/17/2011 GPS TO COORDINATES ADDED 05/17/2011"},
             {"address", "412 ELM STREET, MILLBROOK, OH, USA"},
             {"address2", "BROADWAY, MILLBROOK"},
             {"roadname", "Elm"},
             {"fromloc", "412 ELM STREET"},
             {"toloc", "BROADWAY"},
         })
        EXPECT_EQ(road.get(field), value) << field;
    // The text of a field comes padded to its full width, here 100, although the comparison above
    // matches the short value.
    EXPECT_EQ(tables::length(road.text("address")), 100);
}

TEST_F(RoadGpsTest, WithoutAReceiverNothingIsStored) {
    support::writeFile(geo::servicesFile, "[receiver]\nport1=unplugged\n");
    clerk.click("Edit");
    clerk.click("Retrieve GPS TO Location");
    clerk.expectMessage("GPS Receiver not communicating on port        1 Check System Variables");
    clerk.click("Exit");
    // The form closes with no question about changes, so the failed read-out altered nothing in
    // it.
    clerk.expectWindow("");
}

TEST_F(RoadGpsTest, ARefusedRequestIsShownAndLeavesThePositionRead) {
    services.answer(support::statusAnswer("REQUEST_DENIED"));
    clerk.click("Edit");
    readOut("FROM");
    clerk.expectBox("REQUEST_DENIED");
    EXPECT_EQ(clerk.shown("rdmast.latitude1"), "41.50000000");
}

TEST_F(RoadGpsTest, AKeyPressedDuringAWaitLeavesTheMessageThatFollowsOnScreenAndEscStopsTheWait) {
    // The keys below are pressed after 150 ms, well within these 400 ms, and so arrive during the
    // wait.
    const support::Patience patience(&geo::Patience::receiver, std::chrono::milliseconds(400));
    receiver.send(""); // a receiver that says nothing
    services.answerBy([&](const std::string&) {
        clerk.pressMeanwhile("Esc");
        // If the program did wait for the answer, it would show REQUEST_DENIED and not the message
        // that the request was stopped.
        std::this_thread::sleep_for(std::chrono::seconds(1)); // the Esc does not wait for the answer
        return support::statusAnswer("REQUEST_DENIED");
    });
    clerk.click("Edit");

    for (const char* key : {"Space", "Y"}) {
        QTimer::singleShot(std::chrono::milliseconds(150), &application.desktop(),
                           [&] { clerk.pressMeanwhile(key); });
        clerk.click("Retrieve GPS FROM Location");
        clerk.expectMessage("GPS Receiver not communicating on port        1 Check System Variables");
    }
    // However long the receiver would be given.
    const support::Patience longer(&geo::Patience::receiver, std::chrono::seconds(60));
    QTimer::singleShot(std::chrono::milliseconds(150), &application.desktop(),
                       [&] { clerk.pressMeanwhile("Esc"); });
    clerk.click("Retrieve GPS FROM Location");
    clerk.expectMessage("The wait for the GPS Receiver was stopped");
    clerk.click("Retrieve FROM Location");
    clerk.expectMessage("The request for the street address from " + services.service().host +
                        " was stopped");
    // The read-outs that got no position never asked for an address, and the stopped request was
    // not tried again.
    EXPECT_EQ(services.requests().size(), 1u);
    clerk.click("Save");
    EXPECT_TRUE(table("rdmast").get("address").isBlank());
}

TEST_F(RoadGpsTest, TheWaitingNoticeStaysWhileTheWaitLasts) {
    using namespace std::chrono_literals;
    // Longer than a passing message stays.
    services.answerBy([&](const std::string&) {
        std::this_thread::sleep_for(9s);
        return addressAnswer("Broadway, Millbrook");
    });
    clerk.click("Edit");
    std::string late;
    // At 8.5 seconds the answer, due after 9, is still outstanding. The click returns only after
    // the wait, so `late` is filled before it is compared.
    QTimer::singleShot(8500ms, &application.desktop(), [&] { late = clerk.message(); });
    clerk.click("Retrieve FROM Location");
    EXPECT_EQ(late, "Waiting for the street address from " + services.service().host);
    EXPECT_EQ(clerk.message(), "");
}

TEST_F(RoadGpsTest, ATypedPointFillsOnlyItsAddressAndWhatIsBlank) {
    table("rdmast").set({{"roadname", ""}, {"toloc", "Kept"}});
    clerk.click("Edit");
    clerk.fill("rdmast.longitude2", "-83.5");
    clerk.fill("rdmast.latitude2", "41.12345678");
    clerk.click("Retrieve TO Location");
    clerk.click("Save");

    // The request carries the latitude first and rounds to six decimals: 41.12345678 becomes
    // 41.123457.
    EXPECT_THAT(services.requests(), ElementsAre(HasSubstr("latlng=41.123457,-83.500000")));
    const tables::Cursor road = table("rdmast");
    EXPECT_EQ(road.get("roadname"), "ELM STREET");
    EXPECT_EQ(road.get("toloc"), "Kept");
    // A typed point leaves the FROM side alone, and `indate` too, which a read-out would have set.
    for (const char* untouched : {"fromloc", "address", "indate"})
        EXPECT_TRUE(road.get(untouched).isBlank()) << untouched;
}

TEST_F(RoadGpsTest, OnlyAGeocoderThatTestsReachabilityGivesUpWithoutIt) {
    // Only the geocoding host is given here. `reverse1` gives up before sending a request, while
    // the geocoder whose last member is false goes ahead and gets its address.
    support::writeFile(geo::servicesFile, "[geocoding]\nhost=" + services.service().host + "\n");
    clerk.run([this] {
        tables::Cursor road = table("rdmast");
        EXPECT_FALSE(roads::reverse1(road));
        EXPECT_THAT(services.requests(), IsEmpty());
        EXPECT_TRUE(
            roads::geocode({"latitude1", "longitude1", "address", "roadname", "fromloc", false}, road));
    });
}

TEST_F(RoadGpsTest, ARunCountsTheAnsweredRequestsAndSumsItsFailuresUp) {
    for (const int latitude : {1, 2})
        add("rdmast", {{"latitude1", latitude}});
    // The point starts with the latitude, so its first digit tells the records apart: 1 gets an
    // address, 2 an answer without one, and the three records already there an error.
    services.answerBy([](const std::string& point) {
        return point.starts_with("1")   ? addressAnswer("Ohio")
               : point.starts_with("2") ? support::statusAnswer("ZERO_RESULTS")
                                        : support::statusAnswer("OVER_QUERY_LIMIT");
    });
    int logged = 0;
    // Each failure is logged as it happens, while the clerk sees a single box with their number at
    // the end.
    application.desktop().onFailure = [&logged](const std::string&) { ++logged; };

    roads::GeocodingRun run(roads::reverse1, application.desktop());
    clerk.run([&] {
        for (tables::Cursor road = table("rdmast"); !road.eof(); road.skip())
            run.geocode(road);
        run.reportFailures();
    });
    clerk.expectBox("3 records could not be geocoded");
    EXPECT_EQ(logged, 3);
    EXPECT_EQ(run.answered(), 2); // one with an address, one without
    EXPECT_THAT(column("rdmast", "address"), ElementsAre("", "", "", "OHIO", ""));
}

} // namespace
