/*
 * Gives each test a fresh table of five records, cursors on it, and helpers that overwrite bytes
 * in its files or read all three for comparison.
 */
#pragma once

#include "platform/tables/error.hpp"
#include "platform/tables/maintenance.hpp"
#include "support/files/folder.hpp"
#include "support/files/table_checks.hpp"

#include <gmock/gmock.h>

namespace tables {

using Records = std::vector<RecordNumber>;

inline auto throwsNaming(const std::string& text) {
    return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}

/// A small table, whose order by name is 2 4 1 5 3.
class Posts : public testing::Test {
protected:
    Posts() {
        createTable(file, fields, tags);
        Cursor cursor(file);
        cursor.setBuffered(true);
        int feet = 0;
        // BIRCH comes twice, as records 1 and 5, so the order by name also covers equal keys; feet
        // runs from 10 to 50.
        for (const std::string name : {"BIRCH", "ASH", "OAK", "BEECH", "BIRCH"})
            cursor.append({{"name", name}, {"feet", feet += 10}, {"note", "About " + name}});
        EXPECT_EQ(cursor.update(), Update::Saved);
    }

    Cursor open(const std::string& order = {}, bool buffered = false) const {
        Cursor cursor(file, {.patience = std::chrono::milliseconds(5)});
        cursor.setOrder(order);
        cursor.setBuffered(buffered);
        // Comes after setOrder, so that the cursor starts on the first record of that order:
        // record 2 by name.
        cursor.goTop();
        return cursor;
    }

    static void patch(const Path& path, std::size_t at, std::string_view bytes) {
        // Replaces as many bytes as it writes, so the file grows only when the patch runs past its
        // end.
        support::writeFile(path, support::readFile(path).replace(at, bytes.size(), bytes));
    }

    static std::string allBytes() {
        return support::readFile("posts.dbf") + support::readFile("posts.fpt") +
               support::readFile("posts.cdx");
    }

    support::TemporaryFolder folder;
    const Path file = "posts.dbf";
    const std::vector<Field> fields{character("name", 8), numeric("feet", 5, 1), memo("note")};
    const std::vector<Tag> tags{{"name", "name"}, {"feet", "feet", "", false, true}};
};

} // namespace tables
