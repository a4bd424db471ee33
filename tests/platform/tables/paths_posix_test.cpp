/*
 * Checks that Windows-style paths, whatever their letter case, resolve to the entries on disk,
 * with drive C: under drive_c.
 */
#include "platform/tables/paths.hpp"
#include "support/files/folder.hpp"

#include <gtest/gtest.h>

namespace tables {
namespace {

TEST(Paths, SettingsLeadToFilesInAnyLetterCase) {
    const support::TemporaryFolder folder;
    std::filesystem::create_directories("drive_c/Roads/data");
    support::writeFile("drive_c/Roads/data/Guard.dbf");
    support::writeFile("drive_c/Roads/data/GUARD.FPT");

    const Path table = resolvePath(" C:\\ROADS\\DATA\\GUARD.DBF ");
    EXPECT_EQ(table, "drive_c/Roads/data/Guard.dbf");
    // Only roads exists, so it takes the disk's spelling Roads, while New and File.PDF keep the
    // letters given.
    EXPECT_EQ(resolvePath("c:roads\\\\New\\File.PDF"), "drive_c/Roads/New/File.PDF");
    EXPECT_EQ(resolvePath(pathText(folder.path() / table)), folder.path() / table);
    EXPECT_EQ(companionPath(table, ".fpt"), "drive_c/Roads/data/GUARD.FPT");
    EXPECT_FALSE(fileExists("C:\\ROADS\\"));
}

} // namespace
} // namespace tables
