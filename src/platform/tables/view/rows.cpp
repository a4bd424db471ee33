#include "platform/tables/view/rows.hpp"

#include "platform/tables/storage/read_ahead.hpp"

#include <algorithm>

namespace tables {
namespace {

/// A read call costs about as much as taking in this many bytes more with another.
constexpr std::size_t readCost = 32 * 1024;
/// The most that one call reads.
constexpr std::size_t mostRead = 256 * 1024;

} // namespace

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
    into.newMemos.clear();
    table_->store().records().read(recordOf(row), into.bytes);
}

std::vector<Rows::InFile> Rows::inFileOrder(const std::vector<RecordNumber>& rows) const {
    std::vector<InFile> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (changes_.empty() || !changeOf(rows[i]))
            sorted.push_back({recordOf(rows[i]), static_cast<std::uint32_t>(i), rows[i]});
    // As one number, which sorts faster than the pair.
    std::ranges::sort(sorted, {},
                      [](const InFile& each) { return std::uint64_t{each.record} << 32 | each.place; });
    return sorted;
}

bool Rows::readInFileOrder(const std::vector<InFile>& records,
                           const std::function<bool(std::size_t, const RecordView&)>& visit) const {
    const std::size_t length = table_->layout().recordLength();
    const std::size_t mostRecords = std::max<std::size_t>(mostRead / length, 1);
    std::vector<RecordSpan> spans;
    std::vector<std::size_t> ends; // of each span, in `records`
    for (std::size_t next = 0; next < records.size();) {
        const RecordNumber first = records[next].record;
        while (++next < records.size() &&
               (records[next].record - records[next - 1].record) * length <= readCost + length &&
               records[next].record - first < mostRecords) {
        }
        spans.push_back({first, records[next - 1].record});
        ends.push_back(next);
    }

    Store& store = table_->store();
    const auto visitSpan = [&](std::size_t nth, const std::string& bytes) {
        const std::size_t start = nth == 0 ? 0 : ends[nth - 1];
        for (std::size_t at = start; at < ends[nth]; ++at) {
            const std::size_t offset = (records[at].record - records[start].record) * length;
            if (!visit(at, store.view(std::string_view(bytes).substr(offset, length))))
                return false;
        }
        return true;
    };
    ReadAhead ahead(store.records(), std::move(spans));
    for (std::size_t nth = 0; nth < ends.size(); ++nth)
        if (!visitSpan(nth, ahead.take(nth)))
            return false;
    return true;
}

const Change* Rows::changeOf(RecordNumber row) const {
    const auto found = changes_.find(row);
    return found == changes_.end() ? nullptr : &found->second;
}

void Rows::put(RecordNumber row, Change change) {
    if (change.isNew() && firstNew_ == 0)
        firstNew_ = row;
    changes_.insert_or_assign(row, std::move(change));
}

void Rows::drop(RecordNumber row) {
    if (changes_.erase(row) == 0 || !hides(row))
        return;
    while (auto later = changes_.extract(++row)) {
        --later.key();
        changes_.insert(std::move(later));
    }
    if (!changes_.contains(firstNew_))
        firstNew_ = 0;
}

void Rows::dropAll() {
    changes_.clear();
    firstNew_ = 0;
}

} // namespace tables
