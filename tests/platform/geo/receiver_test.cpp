/*
 * Tests how a position is won from a GPS receiver on three levels: sentences cut from raw bytes,
 * the choice of fixes that are current, and a GPS object on a simulated port. NmeaReader turns
 * bytes into sentences, and FreshFixes judges each of them by its own time and its arrival. Much
 * of this concerns positions that waited in a port or upstream: the tests give them one place and
 * the live receiver another, so a stale one shows.
 */
#include "platform/geo/receiver/nmea.hpp"
#include "platform/geo/receiver/receiver.hpp"
#include "platform/geo/services.hpp"
#include "platform/geo/waiting.hpp"
#include "support/files/folder.hpp"
#include "support/geo/receiver.hpp"

#include <QString>

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::literals;
using support::nmeaSentence;
using support::stamped;

const std::string noFix = nmeaSentence("GPGGA,120000,4130.000,N,08315.000,W,0,00,,,M,,M,,");

std::optional<Position> lastFix(const std::vector<Sentence>& sentences) {
    std::optional<Position> last;
    for (const Sentence& sentence : sentences)
        last = sentence.fix ? sentence.fix : last;
    return last;
}

constexpr int day = 24 * 3600;

int secondOfDay(const std::string& time) {
    return std::stoi(time.substr(0, 2)) * 3600 + std::stoi(time.substr(2, 2)) * 60 +
           std::stoi(time.substr(4, 2));
}

/// "hhmmss" and seconds later, or earlier.
std::string later(const std::string& time, int seconds) {
    // A day is added so that going back past midnight stays positive: 000003 less 10 seconds is 3
    // - 10 + 86400 = 86393, which is 235953.
    const int at = (secondOfDay(time) + seconds + day) % day;
    return QString::asprintf("%02d%02d%02d", at / 3600, at / 60 % 60, at % 60).toStdString();
}

/// A sentence of the receiver's own time, and when it comes in after the port is opened.
struct Heard {
    std::string sentence;
    std::chrono::milliseconds since;
};

/// Each second of the receiver's own time from `first` on, one sentence that comes in `lag` after it, with
/// the receiver's clock at `atOpening` when the port is opened.
std::vector<Heard> everySecond(const std::string& sentence, const std::string& first, int seconds,
                               const std::string& atOpening, std::chrono::milliseconds lag) {
    std::vector<Heard> heard;
    heard.reserve(seconds);
    // Seconds from the opening to the first sentence, across midnight if need be. From 081500 to
    // 081530 it is 30, so with a lag of 300 ms that sentence comes in at 30.3 s.
    const int start = (secondOfDay(first) - secondOfDay(atOpening) + day) % day;
    for (int second = 0; second < seconds; ++second)
        heard.push_back(
            {stamped(sentence, later(first, second)), std::chrono::seconds(start + second) + lag});
    return heard;
}

/// The fixes taken as fresh, in order.
std::vector<Position> freshFixes(const std::vector<Heard>& stream) {
    NmeaReader reader;
    FreshFixes fresh(1s);
    std::vector<Position> taken;
    for (const auto& [bytes, since] : stream)
        for (const Sentence& sentence : reader.read(bytes))
            if (const auto fix = fresh.take(sentence, since))
                taken.push_back(*fix);
    return taken;
}

template <typename... Parts>
std::vector<Heard> joined(const Parts&... parts) {
    std::vector<Heard> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

TEST(Nmea, OnlyAWholeSentenceWithAFixGivesAPosition) {
    const Position ohio{41.5, -83.25};
    const std::string good = "$GPGGA,120000,4130.000,N,08315.000,W,1,08,0.9,245.4,M,-34.0,M,,*76\r\n";
    // Degrees and minutes are run together: 4130.000 is 41 + 30/60 = 41.5, and 15107.500 is 151 +
    // 7.5/60 = 151.125; S and W make them negative. The checksum must be there and match, which
    // 08315.001 with the old sum shows. A dollar sign starts afresh after noise or a broken
    // sentence. Estimated, invalid and blank fixes give nothing, yet in GNS one system with A
    // suffices, as in NA.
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
        {nmeaSentence("GPGLL,4130.000,N,08315.000,W,120000,A,A"), ohio},
        {nmeaSentence("GNGLL,4130.000,N,08315.000,W,,A"), ohio},
        {nmeaSentence("GPGLL,4130.000,N,08315.000,W,120000,V,N"), {}},
        {nmeaSentence("GPGLL,4130.000,N,08315.000,W,120000,A,E"), {}},
        {nmeaSentence("GNGNS,120000,4130.000,N,08315.000,W,NA,12,0.9,245.4,-34.0,,"), ohio},
        {nmeaSentence("GNGNS,120000,4130.000,N,08315.000,W,NN,00,,,,,"), {}},
        {nmeaSentence("GNGNS,120000,4130.000,N,08315.000,W,SE,08,,,,,"), {}},
        {nmeaSentence(""), {}},
    };
    for (const auto& [bytes, expected] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(lastFix(NmeaReader().read(bytes)), expected);

        // A port may give up a sentence in pieces, so feeding single bytes must end in the same
        // position as feeding the whole.
        NmeaReader reader;
        std::optional<Position> bytewise;
        for (const char& byte : bytes)
            if (const auto fix = lastFix(reader.read({&byte, 1})))
                bytewise = fix;
        EXPECT_EQ(bytewise, expected);
    }
}

TEST(Nmea, ASentenceCarriesTheReceiversTimeOfDay) {
    // Midnight is a time of its own, not an absent one. GLL has its time in the fifth field behind
    // the name, while GGA, RMC and GNS have it in the first. An hour of 24 or a letter among the
    // digits gives no time, but the sentence itself is still reported.
    const std::pair<std::string, std::optional<std::chrono::milliseconds>> cases[] = {
        {"GPGGA,235959.25,,,,,0,00", 23h + 59min + 59250ms},
        {"GNRMC,000000,V,,,,,,,170511,,", 0ms},
        {"GPGGA,,,,,,0,00", {}},
        {"GPGGA,2400.00,,,,,0,00", {}},
        {"GPGGA,246000,,,,,0,00", {}},
        {"GPGGA,12a000,,,,,0,00", {}},
        {"GPGSA,A,1,,,,,,,,,,,,,,,", {}},
        {"GPGLL,,,,,235959.25,V,N", 23h + 59min + 59250ms},
        {"GNGNS,000001,,,,,NN,00", 1s},
        {"GPGLL,,,,,,V,N", {}},
    };
    for (const auto& [body, time] : cases) {
        const std::vector<Sentence> sentences = NmeaReader().read(nmeaSentence(body));
        ASSERT_EQ(sentences.size(), 1u) << body;
        EXPECT_EQ(sentences[0].time, time) << body;
        EXPECT_FALSE(sentences[0].fix) << body;
    }
}

const std::string here = support::nmeaFix({41.5, -83.25});
const std::string there = support::nmeaFix({40.25, -82.5});
// Quality 8 and mode S are the NMEA marks of a simulator. The positions are well-formed but must
// not count as a fix.
const std::string simulated = nmeaSentence("GPGGA,120000,4130.000,N,08315.000,W,8,00,,,M,,M,,") +
                              nmeaSentence("GPRMC,120000,A,4130.000,N,08315.000,W,0.0,,170511,,,S");

TEST(FreshFixes, TheFirstFixAfterHalfAMinuteOfTalkIsTaken) {
    const auto stream = joined(everySecond(noFix, "081500", 30, "081500", 300ms),
                               everySecond(here, "081530", 2, "081500", 300ms));
    EXPECT_THAT(freshFixes(stream), testing::ElementsAre(Position{41.5, -83.25}, Position{41.5, -83.25}));
}

TEST(FreshFixes, ASimulatorTalksWithoutAFix) {
    NmeaReader reader;
    FreshFixes fresh(1s);
    for (const auto& [bytes, since] : everySecond(simulated, "120000", 60, "120000", 100ms))
        for (const Sentence& sentence : reader.read(bytes))
            EXPECT_FALSE(fresh.take(sentence, since));
    EXPECT_TRUE(fresh.heard());
    EXPECT_FALSE(FreshFixes(1s).heard());
}

TEST(FreshFixes, WhatWaitedBeforeTheLiveSentencesIsNotTaken) {
    // Ten seconds of a recording stopped a second before the port was opened, all there at once; then the
    // live sentences at the receiver's own pace, its clock set otherwise than the computer's.
    const auto stale = [](const std::string& stopped) {
        // These times lie before the opening, so everySecond would place them almost a day after
        // it. The arrival is therefore overwritten: with 153000, the sentences of 152950 to 152959
        // come in together at 8 ms.
        auto burst = everySecond(there, later(stopped, -10), 10, stopped, 0ms);
        for (Heard& heard : burst)
            heard.since = 8ms;
        return burst;
    };
    // The live times continue, repeat, fall behind or leap ahead of the recording, so neither the
    // later nor the earlier time tells which is live. Over midnight the recording runs from 235953
    // to 000002.
    const std::pair<std::string, std::vector<Heard>> cases[] = {
        {"the receiver goes on", joined(stale("153000"), everySecond(here, "153001", 3, "153000", 200ms))},
        {"at its own pace, late", joined(stale("153000"), everySecond(here, "153000", 3, "153000", 900ms))},
        {"the recording begins anew",
         joined(stale("153000"), everySecond(here, "081500", 3, "081459", 200ms))},
        {"another is far ahead", joined(stale("081500"), everySecond(here, "153000", 3, "152959", 200ms))},
        {"over midnight", joined(stale("000003"), everySecond(here, "000004", 3, "000003", 200ms))},
    };
    for (const auto& [name, stream] : cases) {
        const std::vector<Position> taken = freshFixes(stream);
        // Each also holds for an empty list, so this check is needed to show that the live fix was
        // taken at all.
        EXPECT_THAT(taken, testing::Not(testing::IsEmpty())) << name;
        EXPECT_THAT(taken, testing::Each(Position{41.5, -83.25})) << name;
    }
}

TEST(FreshFixes, AReceiverWithoutATimeOrWithAFrozenOneIsJudgedByWhenItsSentencesComeIn) {
    // What the port held, all there at once, and then a sentence a second.
    const auto stream = [](const std::string& held, const std::string& live) {
        // With no usable time, arrival is what remains: ten sentences come at 8 ms, the live ones
        // from 1.2 s on, a second apart.
        std::vector<Heard> all(10, {held, 8ms});
        for (int second = 1; second <= 4; ++second)
            all.push_back({live, std::chrono::seconds(second) + 200ms});
        return all;
    };
    const std::string gll = nmeaSentence("GPGLL,4130.000,N,08315.000,W,,A,A");
    const std::string gllThere = nmeaSentence("GPGLL,4015.000,N,08230.000,W,,A,A");
    const std::pair<std::string, std::vector<Heard>> cases[] = {
        {"blank", stream(stamped(there, ""), stamped(here, ""))},
        {"frozen", stream(stamped(there, "120000"), stamped(here, "120000"))},
        {"blank, positions in GLL only", stream(gllThere, gll)},
    };
    for (const auto& [name, heard] : cases) {
        const std::vector<Position> taken = freshFixes(heard);
        EXPECT_THAT(taken, testing::Not(testing::IsEmpty())) << name;
        EXPECT_THAT(taken, testing::Each(Position{41.5, -83.25})) << name;
    }
}

/// `cycles` seconds of the receiver's time from `first` on, given up by the port at `pace` times the
/// receiver's own from `from` on.
std::vector<Heard> drained(const std::string& sentence, const std::string& first, int cycles, int pace,
                           std::chrono::milliseconds from) {
    std::vector<Heard> heard;
    heard.reserve(cycles);
    for (int cycle = 0; cycle < cycles; ++cycle)
        heard.push_back({stamped(sentence, later(first, cycle)), from + 1000ms * cycle / pace});
    return heard;
}

TEST(FreshFixes, WhatThePortHeldIsNotTakenHoweverFastItIsGivenUp) {
    // Forty cycles of a receiver elsewhere, its clock ahead or behind, then the live receiver at its pace
    // from the second after the last of them.
    for (const int pace : {2, 3, 5, 10}) {
        for (const std::string& held : {"081500"s, "153010"s}) {
            // Leaves a gap behind the last held sentence: at pace 3 that one comes at 50 + 39000 /
            // 3 = 13050 ms and drain is 14, so the live ones begin at 14.2 s.
            const int drain = 40 / pace + 1;
            const auto stream = joined(drained(there, held, 40, pace, 50ms),
                                       everySecond(here, later("153000", drain), 5, "153000", 200ms));
            const std::vector<Position> taken = freshFixes(stream);
            EXPECT_THAT(taken, testing::Not(testing::IsEmpty())) << pace << ' ' << held;
            EXPECT_THAT(taken, testing::Each(Position{41.5, -83.25})) << pace << ' ' << held;
        }
    }
}

TEST(FreshFixes, AReceiversOwnCyclesThatThePortHeldAreNotTakenUntilTheyComeAtItsPace) {
    // Forty cycles held since 15:29:20, and those sent since, given up at three times the pace until they
    // have caught up with the receiver, at the twentieth second. What came in late was made elsewhere.
    std::vector<Heard> stream;
    for (int cycle = 0; cycle < 70; ++cycle) {
        const auto made = std::chrono::seconds(cycle - 40);
        // A cycle comes in when the port has worked through to it, three a second, or 200 ms after
        // it was made, whichever is later. Cycle 58 comes at 19.33 s, 1.33 s late, and is marked
        // there; cycle 59 is 0.67 s late and is marked here; from 60 on the lag is 0.2 s.
        const auto since = std::max(std::chrono::milliseconds(std::chrono::seconds(cycle)) / 3, made + 200ms);
        stream.push_back({stamped(since - made > 1s ? there : here, later("152920", cycle)), since});
    }
    const std::vector<Position> taken = freshFixes(stream);
    EXPECT_THAT(taken, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(taken, testing::Each(Position{41.5, -83.25}));
}

// Port 3 has the simulated receiver, and port 4 is configured without a device. The folder is
// declared first and so outlives the receiver and the GPS object, which is destroyed first.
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
    // isConnected gives the port number, or 0. open returns with a fix already in hand, so the
    // position can be read at once, whereas a later one has to be waited for.
    ASSERT_EQ(gps.isConnected(), 3);
    EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5);
    EXPECT_EQ(gps.getLongitudeAsDecimalDegrees(), -83.25);

    receiver.send(support::nmeaFix({41.75, -83.25}));
    EXPECT_TRUE(waitUntil([&] { return gps.getLatitudeAsDecimalDegrees() == 41.75; }, 10s));
    gps.close();
    EXPECT_EQ(gps.isConnected(), 0);
}

TEST_F(ReceiverOnPort3, TwoDigitsChooseTheSpeed) {
    // The digits are the first two of the speed, so 19 and 11 mean 19200 and 115200, not 1900 and
    // 1100. Opening again without closing takes up the new speed.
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
    // The condition does not come true, so this is a plain wait of 100 ms. The next open must not
    // take what was sent meanwhile as current.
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

std::vector<std::string> ownMinutes(const std::string& sentence, const std::string& first, int seconds) {
    std::vector<std::string> rounds;
    rounds.reserve(seconds);
    for (int second = 0; second < seconds; ++second)
        rounds.push_back(stamped(sentence, later(first, second)));
    return rounds;
}

TEST_F(ReceiverOnPort3, ATalkingReceiverWithoutAFixIsToldFromASilentOne) {
    receiver.send(noFix);
    gps.open(300ms);
    EXPECT_EQ(gps.isConnected(), 0);
    EXPECT_TRUE(gps.isTalking());

    receiver.send(noFix + support::nmeaFix({41.5, -83.25}));
    gps.open();
    EXPECT_EQ(gps.isConnected(), 3);
    EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5);

    receiver.send(simulated);
    gps.open(300ms);
    EXPECT_EQ(gps.isConnected(), 0);
    EXPECT_TRUE(gps.isTalking());

    // The noise contains the start of a sentence, but its checksum does not match, so it is not
    // talk. As the round before was talk, this also shows that isTalking speaks for the latest
    // open.
    receiver.send("\xB5\x62 noise at the wrong speed $GPGGA,1200*00\r\n");
    gps.open(300ms);
    EXPECT_FALSE(gps.isTalking());
    gps.port = 4;
    gps.open(300ms);
    EXPECT_FALSE(gps.isTalking());
}

TEST_F(ReceiverOnPort3, AReceiverThatGivesItsPositionOnlyInOtherSentencesOrWithoutItsTimeIsConnected) {
    // The receiver stamps only its GGA and RMC sentences with its clock.
    const std::string cases[] = {
        nmeaSentence("GPGLL,4130.000,N,08315.000,W,,A,A"),
        nmeaSentence("GNGNS,120000,4130.000,N,08315.000,W,AN,12,0.9,245.4,-34.0,,"),
        nmeaSentence("GPGSV,1,1,00") + stamped(support::nmeaFix({41.5, -83.25}), ""),
    };
    for (const std::string& sentences : cases) {
        receiver.send(sentences);
        gps.open();
        ASSERT_EQ(gps.isConnected(), 3) << sentences;
        EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5) << sentences;
    }
}

TEST_F(ReceiverOnPort3, SentencesThatWaitedUpstreamAreNotTheCurrentPosition) {
    // The ten held seconds go out as one burst. Connecting with 41.5 and not 40.25 shows that open
    // did not settle for them.
    for (const std::string stopped : {"085958", "153000"}) {
        std::string burst;
        for (const std::string& sentence : ownMinutes(there, later(stopped, -10), 10))
            burst += sentence;
        receiver.play({burst});
        gps.open();
        ASSERT_EQ(gps.isConnected(), 3) << stopped;
        EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5) << stopped;
    }
}

TEST_F(ReceiverOnPort3, SentencesThatThePortGivesUpOverTimeAreWaitedOut) {
    // Forty of its cycles, each 20 ms of its clock, given up at twice or ten times its pace: longer than
    // the wait for a fix. A receiver elsewhere, and this one's own at three times the pace, which end just
    // as its live sentences begin.
    const auto held = [](const std::string& sentence, std::chrono::milliseconds first, int pace) {
        std::vector<std::string> rounds;
        for (int round = 0; round < 40; ++round)
            rounds.push_back(stamped(sentence, support::timeOfDay(first + round * pace * 20ms)));
        return rounds;
    };
    // In the last row the fortieth sentence carries the receiver's clock at 840 ms, and the first
    // is 39 steps of 3 * 20 ms earlier: 840 - 2340 = -1500 ms.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"twice", held(there, 15h + 30min, 2)},
        {"ten times", held(there, 15h + 30min, 10)},
        {"its own", held(there, receiver.clock(840ms - 39 * 3 * 20ms), 3)},
    };
    for (const auto& [name, rounds] : cases) {
        receiver.play(rounds);
        // Forty rounds of 20 ms take 800 ms, longer than the limit of 600 ms, so open has to go on
        // waiting while held sentences are still coming.
        gps.open(600ms);
        ASSERT_EQ(gps.isConnected(), 3) << name;
        EXPECT_EQ(gps.getLatitudeAsDecimalDegrees(), 41.5) << name;
    }
}

} // namespace
} // namespace geo
