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
        indexFault_ = "The file " + pathText(path) + " is missing.";
        return;
    }
    try {
        IndexFile& index = index_.emplace(path, files.system.open(path, files.access, files.sharing), store_);
        attempt([&] { index.recover(); }); // or else the first use of a tag tries again, and reports
    } catch (const Damaged& damage) {
        indexFault_ = damage.what();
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
                          ". " + indexFault_));
}

std::vector<Finding> Table::findings() const {
    using enum Finding::Mend;
    std::vector<Finding> found;
    const auto add = [&](const Path& file, const std::string& what, Finding::Mend mend) {
        if (!what.empty())
            found.push_back({file, what, mend});
    };
    add(store_.path(), store_.records().fault(), IndexAgain);
    add(store_.path(), store_.records().markFault(), RestoreFile);
    if (store_.memos())
        add(store_.files().memoPath(), store_.memos()->fault(), RestoreFile);
    const Path index = store_.files().indexPath();
    add(index, indexFault_, IndexAgain);
    if (index_) {
        add(index, index_->damageSeen(), IndexAgain);
        add(index, index_->caution(), store_.files().access == Access::Read ? IndexAgain : FolderRights);
        for (const IndexTag& tag : tags())
            if (!tag.evaluable())
                add(index,
                    "This program cannot keep the tag " + tag.declaration().name + " up to date. " +
                        tag.obstacle(),
                    IndexAgain);
    }
    return found;
}

void Table::requireWritable() const {
    const auto refusal = [this](const std::string& reason) {
        return Error("The table " + pathText(store_.path()) + " cannot be changed" + reason);
    };
    if (readOnly_ || !store_.writable() || (index_ && !index_->writable()))
        throw refusal(": it is read-only.");
    if (!store_.records().fault().empty())
        throw refusal(" until it is indexed again, in System > Index Data Files. " +
                      store_.records().fault());
    if (const std::string fault = store_.records().markFault(); !fault.empty())
        throw refusal(". " + fault);
    if (store_.memos() && !store_.memos()->fault().empty())
        throw refusal(". " + store_.memos()->fault());
    if (!indexFault_.empty())
        throw refusal(" until it is indexed again. " + indexFault_);
    if (index_ && !index_->damageSeen().empty())
        throw refusal(" until it is indexed again. " + index_->damageSeen());
    for (const IndexTag& tag : tags())
        if (!tag.evaluable())
            throw refusal(": this program cannot keep its tag " + tag.declaration().name + " up to date. " +
                          tag.obstacle());
}

} // namespace tables
