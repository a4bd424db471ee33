/*
 * Checks that packing or upgrading the county's tables keeps what readers other than this program
 * find in them. The fixture sets up the county and takes each listed table's Findings before
 * anything runs; a test then runs the update and the reindex and compares fresh Findings with
 * those.
 */
#include "platform/tables/maintenance.hpp"
#include "support/files/other_readers.hpp"
#include "upkeep_test.hpp"
#include "utilities/update/folders.hpp"

#include <set>

using namespace testing;
using tables::Cursor;
using tables::RecordNumber;

namespace {

/// What the other readers find in a table, less the deleted records: each tag by the places that its records
/// have among the others.
struct Findings {
    std::vector<std::vector<std::string>> records;
    // A pack renumbers records, so places from 0 are kept instead of numbers: with record 2 of 4
    // deleted, record 4 has place 2, and still has it once it is record 3. A tag that orders no
    // visible record gets no entry.
    std::map<std::string, std::vector<RecordNumber>> orders;

    explicit Findings(const tables::Path& file) : records(support::recordsByOtherReader(file)) {
        Cursor table(file);
        const std::vector<RecordNumber> visible = support::shownRecords(table);
        for (const tables::Tag& tag : table.tags())
            for (const RecordNumber record : support::tagByOtherReader(file, tag.name))
                if (const auto found = std::ranges::find(visible, record); found != visible.end())
                    orders[tag.name].push_back(static_cast<RecordNumber>(found - visible.begin()));
    }
};

/// `records` with only the fields that `like` has: a field that this program declares and the county lacks
/// is the update's, not the county's.
std::vector<std::vector<std::string>> withFieldsOf(const std::vector<std::vector<std::string>>& like,
                                                   std::vector<std::vector<std::string>> records) {
    // With no record to take names from, nothing can be told apart, so all fields stay.
    if (like.empty())
        return records;
    std::set<std::string> names;
    for (const std::string& value : like.front())
        names.insert(value.substr(0, value.find('=')));
    for (std::vector<std::string>& record : records)
        std::erase_if(record, [&](const std::string& value) {
            // Values read as name=value; only the text before the first equals sign counts, so one
            // inside the value does no harm.
            return !names.contains(value.substr(0, value.find('=')));
        });
    return records;
}

/// The county that another engine wrote, with the update folders of a new installation.
class CountyTest : public support::UpkeepTest {
protected:
    // The findings come last, once the county's own files have replaced whatever DATA held.
    CountyTest() {
        std::filesystem::remove_all("DATA");
        std::filesystem::remove(shell::settingsFile);
        support::copyCounty();
        shell::restoreSettings(settings);
        office::installUpdateFolders();
        for (const char* table : {"guard", "rdmast", "rdhist", "town", "rdclass", "rdtype", "rinvloc"})
            before.emplace(table, Findings(file(table)));
    }

    void updateAndReindex() {
        EXPECT_THAT(update().told, ElementsAre(_, StartsWith("System Update Completed")));
        EXPECT_THAT(reindex().told, IsEmpty());
    }

    static void expectPackedTo(const std::string& table, const Findings& expected) {
        SCOPED_TRACE(table);
        const Findings found(file(table));
        EXPECT_EQ(withFieldsOf(expected.records, found.records), expected.records);
        EXPECT_EQ(found.orders, expected.orders);
        // Findings leave deleted records out, so the comparisons above would not notice any still
        // in the file.
        EXPECT_EQ(Cursor(file(table)).recordCount(), expected.records.size());
    }

    std::map<std::string, Findings> before;
};

TEST_F(CountyTest, OtherReadersFindTheSameRecordsAndOrdersAfterAPack) {
    // Without a deleted record the pack would have nothing to remove.
    ASSERT_GT(tables::HeldTable(file("guard")).countDeleted(), 0);
    const std::string inventory = support::readFile(file("raw"));
    updateAndReindex();
    for (const auto& [table, findings] : before)
        expectPackedTo(table, findings);
    EXPECT_TRUE(support::readFile(file("raw")) == inventory);
}

TEST_F(CountyTest, OtherReadersFindTheSameRecordsAndOrdersAfterAnUpgrade) {
    for (const auto& [table, findings] : before) {
        std::vector<tables::Field> fields = Cursor(utilities::templateFile(table)).fields();
        // Put first, the new field shifts every other field's offset in the record.
        fields.insert(fields.begin(), tables::character("added", 50));
        tables::createTable(utilities::templateFile(table), fields);
    }
    updateAndReindex();
    for (auto& [table, findings] : before) {
        // Compared before the loop below adds the new field to the expected records, since the
        // backup holds the table as it was before the upgrade.
        EXPECT_EQ(support::recordsByOtherReader(utilities::backupFile(table)), findings.records) << table;
        for (std::vector<std::string>& record : findings.records)
            record.insert(record.begin(), "added=");
        expectPackedTo(table, findings);
    }
}

} // namespace
