/*
 * Lays pending changes over the saved records, so that a row reads as its change where it has one
 * and as its record otherwise. For a batch, `inFileOrder` sorts the rows without changes by
 * record, and `readInFileOrder` then reads them in spans. `put`, `drop` and `dropAll` keep
 * `firstNew_` in step with `changes_`: it is the number of the first new row, or 0 when there is
 * none.
 */
#include "platform/tables/view/rows.hpp"

#include <algorithm>

namespace tables {
namespace {

/// A read call costs about as much as taking in this many bytes more with another.
constexpr std::size_t readCost = 32 * 1024;
/// The most that one call reads.
constexpr std::size_t mostRead = 256 * 1024;
/// Records at most this many times as far apart on average as a batch has rows are put in order by counting.
constexpr std::uint32_t closeTogether = 16;

} // namespace

// Without a selection every record is in. A selection of 3 and 1 among 4 records gives true,
// false, true, false, and a number outside the checked records makes `at` throw.
std::vector<bool> Rows::selectedRecords() const {
    std::vector<bool> selected(table_->store().records().checkedCount(), !selection_);
    if (selection_)
        for (const RecordNumber record : *selection_)
            selected.at(record - 1) = true;
    return selected;
}

RecordNumber Rows::count() const {
    if (selection_)
        return static_cast<RecordNumber>(selection_->size());
    // New rows have the highest numbers, so the last key among the changes is the count.
    return firstNew_ != 0 ? changes_.rbegin()->first : table_->store().records().count();
}

bool Rows::has(RecordNumber row) const {
    return selection_ || firstNew_ != 0 ? row != 0 && row <= count() : table_->store().records().has(row);
}

void Rows::load(RecordNumber row, Record& into) const {
    if (const Change* change = changeOf(row)) {
        into = change->row;
        return;
    }
    // `into` may have been used for another row, whose memos must not stay with this one.
    into.newMemos.clear();
    table_->store().records().read(recordOf(row), into.bytes);
}

// Each result pairs a record with its row's place in the batch: rows 7, 3, 5 without a selection
// give {3, 1}, {5, 2}, {7, 0}. Rows with a pending change are left out.
void Rows::inFileOrder(const std::vector<RecordNumber>& rows, std::vector<InFile>& sorted,
                       std::vector<std::uint32_t>& counts) const {
    const auto saved = [this](RecordNumber row) { return changes_.empty() || !changeOf(row); };
    std::size_t count = 0;
    RecordNumber lowest = UINT32_MAX;
    RecordNumber highest = 0;
    for (const RecordNumber row : rows)
        if (saved(row)) {
            const RecordNumber record = recordOf(row);
            lowest = std::min(lowest, record);
            highest = std::max(highest, record);
            ++count;
        }
    sorted.resize(count);
    // With nothing saved, `lowest` is still above `highest`, and the subtraction below would wrap
    // round.
    if (count == 0)
        return;
    // For 100 rows, counting is used up to a distance of 1600; beyond that the table of counts
    // would be large for so few rows.
    if (std::uint64_t{highest - lowest} > std::uint64_t{closeTogether} * count) {
        std::size_t at = 0;
        for (std::uint32_t place = 0; place < rows.size(); ++place)
            if (saved(rows[place]))
                sorted[at++] = {recordOf(rows[place]), place};
        // As one number, which sorts faster than the pair.
        std::ranges::sort(sorted, {},
                          [](const InFile& each) { return std::uint64_t{each.record} << 32 | each.place; });
        return;
    }
    // Records that lie close together are counted into place, the same ones by their places in the batch.
    counts.assign(std::size_t{highest - lowest} + 2, 0);
    // Counted one slot further on, so that after the sums each slot holds where its record's
    // entries start. For records 7, 3, 5 the sums are 0, 1, 1, 2, 2, 3, and record 7 takes slot 4,
    // which says 2.
    for (const RecordNumber row : rows)
        if (saved(row))
            ++counts[recordOf(row) - lowest + 1];
    for (std::size_t at = 1; at < counts.size(); ++at)
        counts[at] += counts[at - 1];
    for (std::uint32_t place = 0; place < rows.size(); ++place)
        if (const RecordNumber row = rows[place]; saved(row)) {
            const RecordNumber record = recordOf(row);
            sorted[counts[record - lowest]++] = {record, place};
        }
}

// The records must be in ascending order, since the distances are unsigned. With records of 100
// bytes, neighbours up to 328 apart share a read, and one read covers at most 2621 records. False
// means that `visit` ended the walk.
bool Rows::readInFileOrder(const std::vector<InFile>& records,
                           const std::function<bool(std::size_t, const RecordView&)>& visit) const {
    const std::size_t length = table_->layout().recordLength();
    // At least one, even when a single record is longer than `mostRead`.
    const std::size_t mostRecords = std::max<std::size_t>(mostRead / length, 1);
    Store& store = table_->store();
    std::string span;
    for (std::size_t next = 0; next < records.size();) {
        const std::size_t start = next;
        const RecordNumber first = records[start].record;
        while (++next < records.size() &&
               (records[next].record - records[next - 1].record) * length <= readCost + length &&
               records[next].record - first < mostRecords) {
        }
        store.records().readSpan(first, records[next - 1].record, span);
        for (std::size_t at = start; at < next; ++at) {
            // The same record twice gives the same offset, so it is read once and visited twice.
            const std::size_t offset = (records[at].record - first) * length;
            if (!visit(at, store.view(std::string_view(span).substr(offset, length))))
                return false;
        }
    }
    return true;
}

const Change* Rows::changeOf(RecordNumber row) const {
    const auto found = changes_.find(row);
    return found == changes_.end() ? nullptr : &found->second;
}

void Rows::put(RecordNumber row, Change change) {
    // Only the first new row sets this; later ones take higher numbers.
    if (change.isNew() && firstNew_ == 0)
        firstNew_ = row;
    changes_.insert_or_assign(row, std::move(change));
}

void Rows::drop(RecordNumber row) {
    if (changes_.erase(row) == 0 || !hides(row))
        return;
    // The new rows after it move down to close the gap: with 11, 12 and 13 pending, dropping 11
    // turns 12 into 11 and 13 into 12. Going upwards, each number is free before the next change
    // takes it.
    while (auto later = changes_.extract(++row)) {
        --later.key();
        changes_.insert(std::move(later));
    }
    // Nothing moved into the first new number, so no new row is left.
    if (!changes_.contains(firstNew_))
        firstNew_ = 0;
}

void Rows::dropAll() {
    changes_.clear();
    firstNew_ = 0;
}

} // namespace tables
