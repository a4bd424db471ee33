/*
 * Writes photographs with chosen tags, reads them back and compares the position, the date and the
 * account of damage. Missing or unusable tags give empty values. A damaged file gives a damage
 * text in place of an exception, and its date may survive. The later tests break one written file
 * by cutting it or replacing bytes.
 */
#include "platform/geo/photo_tags.hpp"
#include "support/files/folder.hpp"
#include "support/geo/sample_files.hpp"

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::string_literals;
using support::Photograph;
using tables::Date;

PhotoTags tagsOf(const Photograph& photograph) {
    const support::TemporaryFolder folder;
    support::writePhotograph("a.jpg", photograph);
    return readPhotoTags("a.jpg");
}

TEST(PhotoTags, GiveThePositionToFiveDecimals) {
    // Degrees, minutes and seconds are fractions: 41 + 24/60 + 12.2/3600 is 41.40339. In the third
    // row 24.206 minutes are expected as 24.21, since 24.21/60 is 0.4035. A part that is missing
    // or 0/0 counts as zero if the degrees are there, but 0/0 throughout gives no position.
    // 3000000000 does not fit a signed 32-bit number, and negative degrees with W stay west.
    const std::pair<Photograph, std::optional<Position>> cases[] = {
        {{"", "N 41/1 24/1 122/10", "E 2/1 10/1 265/10"}, Position{41.40339, 2.17403}},
        {{"", "S 41/1 24/1 122/10", "W 83/1 15/1 0/1"}, Position{-41.40339, -83.25}},
        {{"", "N 41/1 24206/1000 0/0", "W 83/1 15/1 0/0"}, Position{41.4035, -83.25}},
        {{"", "N 41/1 3000000000/100000000 0/1", "W 83/1"}, Position{41.5, -83}},
        {{"", "N 41/1 30/1 0/1", "W -83/1 15/1 0/1", true}, Position{41.5, -83.25}},
        {{"", "N 0/1 0/1 0/1", "E 0/1 0/1 0/1"}, Position{0, 0}},
        {{"", "N 0/0 0/0 0/0", "E 0/0 0/0 0/0"}, {}},
        {{"", "N 91/1 0/1 0/1", "E 2/1 0/1 0/1"}, {}},
        {{"", "N 41/1 30/1 0/1", ""}, {}},
        {{}, {}},
    };
    for (const auto& [photograph, position] : cases)
        EXPECT_EQ(tagsOf(photograph).position, position)
            << photograph.latitude << ' ' << photograph.longitude;
}

TEST(PhotoTags, GiveTheDayAndAGpsDateNoEarlierThanToday) {
    const Date today(2011, 5, 17);
    const Date recorded(2012, 1, 1);
    // The columns are the stamp, the day read and the GPS date. An impossible day such as 30
    // February gives a default Date, which leads to today; without a stamp the recorded date is
    // used instead.
    const std::tuple<std::string, std::optional<Date>, Date> cases[] = {
        {"2010:12:03 09:30:00", Date(2010, 12, 3), today},
        {"2011:05:18 00:00:00", Date(2011, 5, 18), Date(2011, 5, 18)},
        {"2011:02:30 09:30:00", Date(), today},
        {"0000:00:00 00:00:00", Date(), today},
        {"20", Date(), today},
        {"", std::nullopt, recorded},
    };
    for (const auto& [stamp, date, gpsDate] : cases) {
        const PhotoTags tags = tagsOf({stamp});
        EXPECT_EQ(tags.date, date) << stamp;
        EXPECT_EQ(tags.gpsDate(recorded, today), gpsDate) << stamp;
    }
}

TEST(PhotoTags, ADamagedFileNeverStopsTheReader) {
    const support::TemporaryFolder folder;
    EXPECT_FALSE(readPhotoTags("missing.jpg").position);

    support::writePhotograph("a.jpg", {"2011:05:17 09:30:00", "N 41/1 30/1 0/1", "W 83/1 15/1 0/1"});
    const std::string whole = support::readFile("a.jpg");
    for (const std::string& broken : {""s, "no picture"s, whole.substr(0, 60)}) {
        support::writeFile("a.jpg", broken);
        const PhotoTags tags = readPhotoTags("a.jpg");
        EXPECT_FALSE(tags.position || tags.date);
    }
    // Writes two files for each of the first 300 bytes. Whatever is hit, the result must be no
    // position or one within range; NaN would fail the comparison as well.
    for (std::size_t at = 0; at < 300; ++at)
        for (const char byte : {'\0', '\xFF'}) {
            support::writeFile("a.jpg", std::string(whole).replace(at, 1, 1, byte));
            const Position position = readPhotoTags("a.jpg").position.value_or(Position());
            EXPECT_TRUE(std::abs(position.latitude) <= 90 && std::abs(position.longitude) <= 180) << at;
        }
}

TEST(PhotoTags, OfADamagedFileSayWhyAndGiveOnlyTheDateThatCanStillBeRead) {
    const support::TemporaryFolder folder;
    support::writePhotograph("a.jpg", {"2006:10:14 10:00:00", "N 41/1 30/1 0/1", "W 83/1 15/1 0/1"});
    const std::string whole = support::readFile("a.jpg");
    EXPECT_EQ(readPhotoTags("a.jpg").damage, "");

    // The byte order comes right behind Exif and its two zero bytes, and the first directory 8
    // bytes further on, opening with its entry count. The date has 19 characters and a closing
    // zero, so a cut at date + 20 keeps it whole, while date + 4 leaves just the year.
    const auto tags = whole.find("Exif\0\0"s) + 6;
    const auto date = whole.find("2006:10:14");
    const std::tuple<std::string, std::string, std::optional<Date>> cases[] = {
        {"cut in the picture", whole.substr(0, whole.size() - 100), Date(2006, 10, 14)},
        {"cut after the date", whole.substr(0, date + 20), Date(2006, 10, 14)},
        {"cut in the date", whole.substr(0, date + 4), std::nullopt},
        {"without a byte order", std::string(whole).replace(tags, 2, "XX"), Date(2006, 10, 14)},
        {"without a whole header", std::string(whole).replace(tags, 4, "\0\0\0\0"s), Date(2006, 10, 14)},
        {"without a first directory", std::string(whole).replace(tags + 8, 2, "\xFF\xFF"), std::nullopt},
        {"no picture", "no picture", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& [name, bytes, day] : cases) {
        support::writeFile("a.jpg", bytes);
        const PhotoTags read = readPhotoTags("a.jpg");
        EXPECT_FALSE(read.position) << name;
        EXPECT_EQ(read.date, day) << name;
        EXPECT_THAT(read.damage, testing::Not(testing::IsEmpty())) << name;
    }
    EXPECT_THAT(readPhotoTags("missing.jpg").damage, testing::HasSubstr("cannot be opened"));
}

} // namespace
} // namespace geo
