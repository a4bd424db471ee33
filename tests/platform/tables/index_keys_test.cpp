// The keys of a tag's entries: how entries order, and how an entry is checked against its record.

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/index/index_tag.hpp"
#include "platform/tables/posts.hpp"

#include <random>

namespace tables {
namespace {

// As the bytes do, unsigned and byte by byte, then by record: as a sibling program's walk of the same tag
// does.
TEST(EntryOrder, FollowsTheBytesUnsignedThenTheRecord) {
    // Lengths about the eight bytes taken at a time, differences early, late and in the overlapped bytes.
    std::mt19937 random(7);
    const std::string alphabet{'\0', ' ', 'A', 'a', '\x7F', '\x80', '\xFF'};
    std::vector<std::string> keys{"", "A", "AB", "ABCDEFGH", "ABCDEFGHI", "ABCDEFGH\x80", "ABCDEFGH\x7F"};
    for (int i = 0; i < 400; ++i) {
        std::string key(random() % 20, 'A');
        for (char& byte : key)
            if (random() % 4 == 0)
                byte = alphabet[random() % alphabet.size()];
        keys.push_back(key);
    }
    for (const std::string& a : keys)
        for (const std::string& b : keys) {
            const auto bytes = [](const std::string& key) {
                return std::basic_string<unsigned char>(key.begin(), key.end());
            };
            const std::strong_ordering expected = bytes(a) <=> bytes(b);
            ASSERT_EQ((Entry{a, 5} <=> Entry{b, 5}), expected) << a << " / " << b;
            ASSERT_EQ((Entry{a, 5} == Entry{b, 5}), expected == 0);
            ASSERT_EQ((Place{a, 4} <=> Place{b, 5}), expected != 0 ? expected : std::strong_ordering::less);
        }
}

// An entry holds for its record only with the very key that the record gives, whether the key is one text or
// texts joined, some shorter than their width, some with blanks at their end.
TEST(EntryKeys, HoldOnlyForTheKeyThatTheirRecordGives) {
    const support::TemporaryFolder folder;
    createTable("t.dbf", {character("name", 6), numeric("feet", 5, 1), character("code", 3)});
    {
        Cursor cursor("t.dbf");
        cursor.setBuffered(true);
        cursor.append({{"name", "ASH"}, {"feet", 12.5}, {"code", "A+"}});
        cursor.append({{"name", "BIRCH"}, {"feet", -3}, {"code", ""}});
        cursor.append({{"name", ""}, {"feet", 0}, {"code", "XYZ"}});
        EXPECT_EQ(cursor.update(), Update::Saved);
    }

    const std::string file = support::readFile("t.dbf");
    const std::size_t headerLength = littleEndian(file, 8, 2);
    const Layout layout(file.substr(0, headerLength), "t.dbf");
    const std::size_t length = layout.recordLength();
    std::vector<RecordView> records;
    for (std::size_t at = headerLength; at + length <= file.size(); at += length)
        records.push_back({std::string_view(file).substr(at, length)});
    ASSERT_EQ(records.size(), 3U);

    for (const std::string key : {"name", "name + STR(feet, 5, 1) + code", "TRIM(name) + code + name",
                                  "'a+b' + UPPER(code + 'q') + [+]", "name + code - name", "(name + code)"}) {
        const IndexTag tag = *IndexTag::decode("t", 0, IndexTag::encode({"t", key}, layout), layout);
        std::string scratch;
        for (const RecordView& record : records) {
            const std::string own = tag.keyOf(record);
            EXPECT_TRUE(tag.holds(record, own, scratch)) << key << ": " << own;
            for (std::size_t at = 0; at < own.size(); ++at) {
                std::string other = own;
                other[at] = other[at] == ' ' ? 'B' : ' ';
                EXPECT_FALSE(tag.holds(record, other, scratch)) << key << ": " << other;
            }
            for (const RecordView& another : records)
                EXPECT_EQ(tag.holds(record, tag.keyOf(another), scratch), tag.keyOf(another) == own);
        }
    }
}

} // namespace
} // namespace tables
