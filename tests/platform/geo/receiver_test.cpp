#include "platform/geo/receiver/nmea.hpp"
#include "platform/geo/receiver/receiver.hpp"
#include "platform/geo/services.hpp"
#include "platform/geo/waiting.hpp"
#include "support/files/folder.hpp"
#include "support/geo/receiver.hpp"

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::literals;
using support::nmeaSentence;

const std::string noFix = nmeaSentence("GPGGA,120000,4130.000,N,08315.000,W,0,00,,,M,,M,,");

TEST(Nmea, OnlyAWholeSentenceWithAFixGivesAPosition) {
    const Position ohio{41.5, -83.25};
    const std::string good = "$GPGGA,120000,4130.000,N,08315.000,W,1,08,0.9,245.4,M,-34.0,M,,*76\r\n";
    const std::pair<std::string, std::optional<Position>> cases[] = {
        {good, ohio},
        {nmeaSentence("GNRMC,120000,A,3345.000,S,15107.500,E,0.0,,170511,,,D"), Position{-33.75, 151.125}},
        {nmeaSentence("GPRMC,120000,A,0030.0,S,00015.0,W,0.0,,170511,,"), Position{-0.5, -0.25}},
        {"\xB5\x62\0\xFF$*\x01$$GPGGA,1200"s + good + "$GPRMC,12", ohio},
        {std::string(1000, '*') + '$' + std::string(1000, 'x') + good, ohio},
        {good + noFix, ohio},
        {support::nmeaFix({1, 2}) + good, ohio},
        {noFix, {}},
        {"$GPGGA,120000,4130.000,N,08315.001,W,1,08,0.9,245.4,M,-34.0,M,,*76\r\n", {}},
        {"$GPGGA,120000,4130.000,N,08315.000,W,1,08,0.9,245.4,M,-34.0,M,,\r\n", {}},
        {nmeaSentence("GPGGA,120000,4130.000,N,08315.000,W,6,00"), {}},
        {nmeaSentence("GPGGA,120000,4130.000,N,08315.000,W,,00"), {}},
        {nmeaSentence("GPGGA,120000,,N,,W,1,08"), {}},
        {nmeaSentence("GPGGA,120000,4130.000,,08315.000,,1,08"), {}},
        {nmeaSentence("GPGGA,120000,9130.000,N,08315.000,W,1,08"), {}},
        {nmeaSentence("GPGGA,120000,nan,N,08315.000,W,1,08"), {}},
        {nmeaSentence("GPGGA,120000,4130.000"), {}},
        {nmeaSentence("GPRMC,120000,V,4130.000,N,08315.000,W,0.0,,170511,,"), {}},
        {nmeaSentence("GPRMC,120000,A,4130.000,N,08315.000,W,0.0,,170511,,,N"), {}},
        {nmeaSentence("PGRMC,120000,A,4130.000,N,08315.000,W"), {}},
        {nmeaSentence(""), {}},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(NmeaReader().read(bytes), expected);

        NmeaReader reader;
        std::optional<Position> bytewise;
        for (const char& byte : bytes)
            if (const auto fix = reader.read({&byte, 1}))
                bytewise = fix;
        EXPECT_EQ(bytewise, expected);
    }
}

class ReceiverOnPort3 : public testing::Test {
protected:
    ReceiverOnPort3() {
        support::writeFile(servicesFile, receiver.settings(3) + "port4=unplugged\n");
        gps.port = 3;
        gps.BaudRate = 48;
    }

    support::TemporaryFolder folder;
    support::Receiver receiver{noFix + support::nmeaFix({41.5, -83.25})};
    OleGPS gps;
};

TEST_F(ReceiverOnPort3, FollowsThePositionUntilItIsClosed) {
    gps.open();
    ASSERT_EQ(gps.isConnected(), 3);
    EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5);
    EXPECT_EQ(gps.getLongitudeAsDecimalDegrees(), -83.25);

    receiver.send(support::nmeaFix({41.75, -83.25}));
    EXPECT_TRUE(waitUntil([&] { return gps.getLatitudeAsDecimalDegrees() == 41.75; }, 10s));
    gps.close();
    EXPECT_EQ(gps.isConnected(), 0);
}

TEST_F(ReceiverOnPort3, TwoDigitsChooseTheSpeed) {
    for (const auto& [digits, speed] : {std::pair{48, 4800}, {96, 9600}, {19, 19200}, {11, 115200}}) {
        gps.BaudRate = digits;
        gps.open();
        EXPECT_EQ(gps.isConnected(), 3);
        EXPECT_EQ(receiver.speed(), speed);
    }
}

TEST_F(ReceiverOnPort3, IsNotConnectedWithoutAFreshFixADeviceOrASpeed) {
    gps.open();
    gps.close();
    waitUntil([] { return false; }, 100ms); // fixes that nobody reads
    receiver.send(noFix);
    gps.open(300ms);
    EXPECT_EQ(gps.isConnected(), 0);

    receiver.send(support::nmeaFix({41.5, -83.25}));
    for (const auto& [port, digits] : {std::pair{4, 48}, {0, 48}, {3, 0}}) {
        gps.port = port;
        gps.BaudRate = digits;
        gps.open();
        EXPECT_EQ(gps.isConnected(), 0) << port;
    }
}

} // namespace
} // namespace geo
