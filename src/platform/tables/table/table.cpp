#include "platform/tables/table/table.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace tables {

Table::Table(TableFiles& files, Use use) : store_(files), readOnly_(use != Use::Change) {
    if (!readOnly_ && store_.writable())
        cutPartialRecord();
    if (layout().announcesIndex() && use != Use::ReadWithoutIndex)
        openIndex();
}

// A writer that is appending now holds the header lock, and sees to the end of the file itself.
void Table::cutPartialRecord() {
    RecordFile& records = store_.records();
    if (const HeaderLock header = records.lockHeader(Patience(0)))
        attempt([&] { records.cutPartialRecord(); });
}

void Table::openIndex() {
    const TableFiles& files = store_.files();
    const Path path = files.indexPath();
    if (!files.system.exists(path)) {
        indexFinding_ = Finding{"The file " + pathText(path) + " is missing.", Finding::Mend::IndexAgain};
        return;
    }
    try {
        IndexFile& index = index_.emplace(path, files.system.open(path, files.access, files.sharing), store_);
        attempt([&] { index.recover(); }); // or else the first use of a tag tries again, and reports
    } catch (const Damaged& damage) {
        indexFinding_ = Finding{damage.what(), Finding::Mend::IndexAgain};
    }
}

std::span<const IndexTag> Table::tags() const {
    return index_ ? std::span(index_->tags()) : std::span<const IndexTag>();
}

const IndexTag* Table::findTag(std::string_view name) const {
    const std::span<const IndexTag> all = tags();
    const auto found =
        std::ranges::find(all, lower(name), [](const IndexTag& tag) { return tag.declaration().name; });
    return found == all.end() ? nullptr : &*found;
}

const IndexTag& Table::tag(std::string_view name) const {
    if (const IndexTag* found = findTag(name))
        return *found;
    throw MissingTag(trim("The table " + pathText(store_.path()) + " has no index tag " + std::string(name) +
                          ". " + (indexFinding_ ? indexFinding_->found : std::string())));
}

std::vector<Finding> Table::findings() const {
    std::vector<Finding> found;
    for (const std::optional<Finding>& each :
         {store_.records().countFinding(), store_.records().markFinding(),
          store_.memos() ? store_.memos()->finding() : std::nullopt, indexFinding_,
          index_ ? index_->finding() : std::nullopt, index_ ? index_->orderedInMemory() : std::nullopt})
        if (each)
            found.push_back(*each);
    for (const IndexTag& tag : tags())
        if (tag.finding())
            found.push_back(*tag.finding());
    return found;
}

void Table::requireWritable() const {
    const auto refusal = [this](const std::string& reason) {
        return Error("The table " + pathText(store_.path()) + " cannot be changed" + reason);
    };
    if (readOnly_ || !store_.writable() || (index_ && !index_->writable()))
        throw refusal(": it is read-only.");
    if (const std::optional<Finding>& miscount = store_.records().countFinding())
        throw refusal(miscount->mend == Finding::Mend::IndexAgain
                          ? " until it is indexed again, in System > Index Data Files. " + miscount->found
                          : ". " + miscount->found + " " + sayMend(miscount->mend));
    for (const std::optional<Finding>& damage :
         {store_.records().markFinding(), store_.memos() ? store_.memos()->finding() : std::nullopt})
        if (damage)
            throw refusal(". " + damage->found);
    for (const std::optional<Finding>& damage : {indexFinding_, index_ ? index_->finding() : std::nullopt})
        if (damage)
            throw refusal(" until it is indexed again. " + damage->found);
    for (const IndexTag& tag : tags())
        if (tag.finding())
            throw refusal(". " + tag.finding()->found);
}

} // namespace tables
