#include "platform/tables/view/rows.hpp"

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

std::vector<Record> Rows::loadMany(const std::vector<RecordNumber>& rows,
                                   const std::function<bool(std::size_t, const RecordView&)>& wanted) const {
    std::vector<Record> loaded(rows.size());
    std::vector<std::pair<RecordNumber, std::size_t>> saved; // with where it goes
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Change* change = changeOf(rows[i]);
        if (!change)
            saved.emplace_back(recordOf(rows[i]), i);
        else if (wanted(i, view(change->row)))
            loaded[i] = change->row;
    }
    std::ranges::sort(saved, {}, [](const auto& each) { return each.first; });

    const std::size_t length = table_->layout().recordLength();
    const std::size_t mostRecords = std::max<std::size_t>(mostRead / length, 1);
    Store& store = table_->store();
    std::string span;
    for (auto next = saved.begin(); next != saved.end();) {
        const RecordNumber first = next->first;
        auto end = next + 1;
        while (end != saved.end() && (end->first - (end - 1)->first) * length <= readCost + length &&
               end->first - first < mostRecords)
            ++end;
        store.records().readSpan(first, (end - 1)->first, span);
        for (; next != end; ++next) {
            const std::string_view bytes =
                std::string_view(span).substr((next->first - first) * length, length);
            if (wanted(next->second, store.view(bytes)))
                loaded[next->second].bytes = bytes;
        }
    }
    return loaded;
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
