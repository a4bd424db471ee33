// Entries order as their key bytes do, unsigned and byte by byte, then by record: as a sibling program's
// walk of the same tag does.

#include "platform/tables/index/page.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tables {
namespace {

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

} // namespace
} // namespace tables
