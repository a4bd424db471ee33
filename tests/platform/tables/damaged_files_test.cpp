#include "platform/tables/files/bytes.hpp"
#include "platform/tables/posts.hpp"
#include "support/files/exercise.hpp"

#include <random>

namespace tables {
namespace {

using namespace std::string_literals;
using support::readFile;
using DamagedFiles = Posts;

TEST_F(DamagedFiles, GiveAnErrorThatNamesTheFile) {
    const std::size_t nameHeader = 1024;
    const std::size_t root = littleEndian(readFile("posts.cdx"), nameHeader, 4);
    std::string loop = "\1\0\1\0"s + std::string(8 + 8 + 4, '\xFF') + "....";
    putBigEndian(loop, 24, 4, root);
    const struct {
        const char* what;
        Path file;
        std::size_t at;
        std::string bytes; // none to cut the file off there
    } cases[] = {{"empty table", file, 0},
                 {"header cut short", file, 70},
                 {"records cut short", file, 200},
                 {"unknown form", file, 0, "P"},
                 {"huge count", file, 4, "\xFF\xFF\xFF\xFF"},
                 {"no header length", file, 8, "\0\0"s},
                 {"wrong record length", file, 10, "\1"},
                 {"field without width", file, 48, "\0"s},
                 {"memo header cut short", "posts.fpt", 5},
                 {"no block size", "posts.fpt", 6, "\0\0"s},
                 {"memos past the end", "posts.fpt", 600},
                 {"huge memo", "posts.fpt", 516, "\xFF\xFF\xFF\xF0"},
                 {"index cut short", "posts.cdx", root + 100},
                 {"no key length", "posts.cdx", nameHeader + 12, "\0\0"s},
                 {"root past the end", "posts.cdx", nameHeader + 2, "\x7F"},
                 {"too many keys", "posts.cdx", root + 2, "\xFF\xFF"},
                 {"key of no record", "posts.cdx", root + 24, "\xEE"},
                 {"page that is its own child", "posts.cdx", root, loop}};
    for (const auto& each : cases) {
        const std::string sound = readFile(each.file);
        each.bytes.empty() ? support::writeFile(each.file, sound.substr(0, each.at))
                           : patch(each.file, each.at, each.bytes);
        const auto readAll = [&] {
            for (Cursor cursor = open("name"); !cursor.eof(); cursor.skip())
                cursor.row();
        };
        EXPECT_THAT(readAll, throwsNaming(pathText(each.file))) << each.what;
        support::writeFile(each.file, sound);
    }
}

TEST_F(DamagedFiles, RandomDamageDoesNothingWorse) {
    std::mt19937 random(1);
    for (int round = 0; round < 100; ++round) {
        const std::string_view kind = support::fileKinds[round % 4];
        std::string input = support::soundFile(kind);
        // Mostly near the start of a page, where the numbers are.
        for (int faults = 0; faults < 3; ++faults)
            input[(random() % 16 * 512 + random() % (faults == 0 ? 512 : 32)) % input.size()] =
                static_cast<char>(random());
        EXPECT_NO_THROW(support::exerciseFiles(kind, input)) << "round " << round;
    }
}

} // namespace
} // namespace tables
