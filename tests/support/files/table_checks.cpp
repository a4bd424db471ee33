/*
 * Checks a table's index against its records, and tallies how often damage goes unnoticed. One
 * side walks the tree in the index file's own bytes, testing its structure on the way; the other
 * computes from the records what the tag should hold, and the two lists must be equal. A broken
 * rule is thrown as an `Error`, which `tagsEqualRecords` turns into a failed assertion.
 */
#include "support/files/table_checks.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/table/table.hpp"
#include "support/files/folder.hpp"

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <optional>

using namespace tables;

namespace support {
namespace {

Table openTable(const Path& path) {
    TableFiles files{orSystem(nullptr), path, Sharing::Shared, OpenOptions().patience};
    return {files, Table::Use::Read};
}

void require(bool holds, const std::string& rule) {
    if (!holds)
        throw Error("The index breaks the rule that " + rule);
}

/// Reads the tree level by level, and checks each against the one above.
std::vector<Place> storedEntries(const std::string& file, const IndexTag& tag) {
    // The walk starts at the root page, whose offset is in the four bytes at the tag's own offset.
    std::vector<PageOffset> level{static_cast<PageOffset>(littleEndian(file, tag.offset(), 4))};
    std::vector<Place> above;
    while (true) {
        std::vector<PageOffset> children;
        std::vector<Place> entries;
        for (std::size_t i = 0; i < level.size(); ++i) {
            // Tested before `substr`, which would hand on a shortened page near the end of the
            // file.
            require(level[i] + pageSize <= file.size(), "pages lie in the file");
            // A page that cannot be decoded becomes an empty inner page, which the next rule
            // refuses.
            const Page page = Page::decode(std::string_view(file).substr(level[i], pageSize), tag.format())
                                  .value_or(Page{.leaf = false});
            require(page.size() > 0 || (page.leaf && above.empty()), "only a root leaf is empty");
            // `above` is empty only on the first level, since an inner page without entries has
            // been refused.
            require(page.root == above.empty(), "only the root is marked as one");
            require(page.left == (i > 0 ? level[i - 1] : noPage) &&
                        page.right == (i + 1 < level.size() ? level[i + 1] : noPage),
                    "neighbours are linked");
            // `above[i]` exists because the level before had as many children as entries.
            require(above.empty() || page[page.size() - 1] == above[i].entry(),
                    "a parent names its child's last entry");
            for (std::size_t at = 0; at < page.size(); ++at)
                entries.push_back(Place::of(page[at]));
            children.insert(children.end(), page.children.begin(), page.children.end());
        }
        // Leaves have no children, so the entries gathered on this level are the whole tag, in
        // order.
        if (children.empty())
            return entries;
        // A leaf beside an inner page adds entries without children: an inner page with 3 of each
        // and a leaf with 2 entries give 5 entries but 3 children.
        require(children.size() == entries.size(), "all leaves are on one level");
        level = std::move(children);
        above = std::move(entries);
    }
}

std::vector<Place> expectedEntries(Store& store, const IndexTag& tag) {
    std::vector<Place> entries;
    store.scan(1, store.records().count(), [&](RecordNumber number, const RecordView& record) {
        if (tag.includes(record))
            entries.push_back({tag.keyOf(record), number});
    });
    // The scan goes by record number, so the entries must be sorted. That also brings equal keys
    // together, as `std::unique` needs: keys A, A, B leave the first A and B.
    std::ranges::sort(entries);
    if (tag.declaration().unique)
        entries.erase(std::unique(entries.begin(), entries.end(),
                                  [](const Place& a, const Place& b) { return a.key == b.key; }),
                      entries.end());
    return entries;
}

} // namespace

void copyCounty() {
    // File by file, since MinGW's std::filesystem::copy takes any two folders for the same one.
    const Path county = fixture("county");
    // The copy's paths are relative, so it lands in the current folder. The iterator gives a
    // folder before what is in it, so each exists when its files are written.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(county)) {
        const Path copy = entry.path().lexically_relative(county);
        if (entry.is_directory())
            std::filesystem::create_directory(copy);
        else
            writeFile(copy, readFile(entry.path()));
    }
}

std::vector<Row> visibleRows(const Path& table) {
    std::vector<Row> rows;
    for (Cursor cursor(table, {.readOnly = true}); !cursor.eof(); cursor.skip())
        rows.push_back(cursor.row());
    return rows;
}

// Moves the caller's cursor and leaves it at the end.
std::vector<RecordNumber> shownRecords(Cursor& cursor) {
    std::vector<RecordNumber> records;
    for (cursor.goTop(); !cursor.eof(); cursor.skip())
        records.push_back(cursor.recordNumber());
    return records;
}

std::vector<RecordNumber> recordsInTag(const Path& table, const std::string& tag) {
    const Table opened = openTable(table);
    std::vector<RecordNumber> records;
    for (const Place& entry : storedEntries(readFile(companionPath(table, ".cdx")), opened.tag(tag)))
        records.push_back(static_cast<RecordNumber>(entry.record));
    // The tree is stored ascending even for a descending tag, so its entries are turned round.
    if (opened.tag(tag).declaration().descending)
        std::ranges::reverse(records);
    return records;
}

testing::AssertionResult tagsEqualRecords(const Path& table) {
    try {
        Table opened = openTable(table);
        // Without this a table that has no tags would pass with nothing compared.
        if (opened.tags().empty())
            return testing::AssertionFailure() << table << " has no tags";
        const std::string file = readFile(companionPath(table, ".cdx"));
        for (const IndexTag& tag : opened.tags())
            if (storedEntries(file, tag) != expectedEntries(opened.store(), tag))
                return testing::AssertionFailure() << "the tag " << tag.declaration().name << " of " << table
                                                   << " differs from the records";
        return testing::AssertionSuccess();
    } catch (const Error& error) {
        return testing::AssertionFailure() << table << ": " << error.what();
    }
}

void CutTally::judge(const std::function<bool()>& sound, const std::function<void()>& check) {
    ++images;
    // Asked before the check runs and outside the interception, so the check cannot influence the
    // answer and failures raised here are reported as usual.
    const bool calledSound = sound();
    testing::TestPartResultArray failures;
    std::optional<std::string> threw;
    {
        // Failed expectations of the check on this thread are collected instead of failing the
        // test. The block ends the interception before the tally is made.
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        try {
            check();
        } catch (const std::exception& error) {
            threw = std::string("the check threw: ") + error.what();
        }
    }
    // An image is wrong when the check throws or fails, and silent as well when `sound` had
    // accepted it. If `sound` said false, `wrong` rises by one and `silent` stays.
    if (threw || failures.size() > 0) {
        ++wrong;
        // Up to four examples are kept. The first failure is read only when nothing was thrown,
        // and then there is at least one.
        if (examples.size() < 4)
            examples.push_back((calledSound ? "silent: " : "told: ") +
                               (threw ? *threw : std::string(failures.GetTestPartResult(0).message())));
        silent += calledSound ? 1 : 0;
    }
}

bool opensSound(const Path& table) {
    try {
        Cursor cursor(table, {.patience = std::chrono::milliseconds(50)});
        cursor.goTop();
        // A table without tags is not sound here either, as `tagsEqualRecords` refuses it.
        return cursor.findings().empty() && tagsEqualRecords(table);
    } catch (...) {
        // Whatever is thrown, `Error` or not, counts as the table being found unsound.
        return false;
    }
}

} // namespace support
