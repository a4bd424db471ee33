#include "platform/tables/view/rows.hpp"

namespace tables {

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
    table_->store().records().read(selection_ ? (*selection_)[row - 1] : row, into.bytes);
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
