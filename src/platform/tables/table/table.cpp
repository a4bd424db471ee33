/*
 * Opens a table's store and, where the header announces one, its index, and keeps a missing or
 * damaged index as a finding so that the records can still be read. Tags are looked up in the open
 * index, and there are none without it. The findings of the store, the index and its tags are
 * gathered afresh on each call, paired with how a change is refused over them. The same list
 * serves the report to the caller and the check before a write.
 */
#include "platform/tables/table/table.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace tables {

Table::Table(TableFiles& files, Use use) : store_(files), readOnly_(use != Use::Change) {
    // The store is recovered before the index is opened, because the index is handed that store to
    // work with.
    if (!readOnly_ && store_.writable())
        store_.recoverForWriting();
    if (layout().announcesIndex() && use != Use::ReadWithoutIndex)
        openIndex();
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
        // Or else the first use of a tag tries again, and reports; but another program that is writing the
        // table is waited for no longer.
        try {
            index.recover();
        } catch (const InUse&) {
            // This handler must stand before the one for Error, which drops what it catches and
            // leaves the index open.
            throw;
        } catch (const Error&) {
        }
    } catch (const Damaged& damage) {
        indexFinding_ = Finding{damage.what(), Finding::Mend::IndexAgain};
    }
}

std::span<const IndexTag> Table::tags() const {
    return index_ ? std::span(index_->tags()) : std::span<const IndexTag>();
}

// Only the name asked for is lowered, so a tag is found only when its declaration holds the name
// in lower case. The pointer leads into the open index and lasts no longer than its tags.
const IndexTag* Table::findTag(std::string_view name) const {
    const std::span<const IndexTag> all = tags();
    const auto found =
        std::ranges::find(all, lower(name), [](const IndexTag& tag) { return tag.declaration().name; });
    return found == all.end() ? nullptr : &*found;
}

const IndexTag& Table::tag(std::string_view name) const {
    if (const IndexTag* found = findTag(name))
        return *found;
    // With an index finding, the message goes on to say why the tag may be missing. Without one,
    // trim takes off the blank after the full stop.
    throw MissingTag(trim("The table " + pathText(store_.path()) + " has no index tag " + std::string(name) +
                          ". " + (indexFinding_ ? indexFinding_->found : std::string())));
}

std::vector<Table::Found> Table::found() const {
    std::vector<Found> found;
    const auto add = [&found](const std::optional<Finding>& finding, Refusal refusal) {
        if (finding)
            found.push_back({*finding, refusal});
    };
    // The order counts: requireWritable throws over the first entry that refuses, so a finding
    // about the count is told before one about the index.
    add(store_.records().countFinding(), Refusal::UntilCounted);
    add(store_.records().recordFinding(), Refusal::None); // a change into the record itself is refused
    add(store_.memos() ? store_.memos()->finding() : std::nullopt, Refusal::Plain);
    add(indexFinding_, Refusal::UntilIndexed);
    add(index_ ? index_->finding() : std::nullopt, Refusal::UntilIndexed);
    // Only an opening that cannot write the index orders its tags in memory, and that is refused as
    // read-only.
    add(index_ ? index_->orderedInMemory() : std::nullopt, Refusal::None);
    for (const IndexTag& tag : tags())
        add(tag.finding(), Refusal::Plain);
    return found;
}

std::vector<Finding> Table::findings() const {
    std::vector<Finding> findings;
    for (const Found& each : found())
        findings.push_back(each.finding);
    return findings;
}

void Table::requireWritable() const {
    const auto refusal = [this](const std::string& reason) {
        return Error("The table " + pathText(store_.path()) + " cannot be changed" + reason);
    };
    if (readOnly_ || !store_.writable() || (index_ && !index_->writable()))
        throw refusal(": it is read-only.");
    for (const auto& [finding, refuses] : found()) {
        switch (refuses) {
        case Refusal::None:
            break;
        case Refusal::Plain:
            throw refusal(". " + finding.found + " " + sayMend(finding.mend));
        case Refusal::UntilIndexed:
            throw refusal(" until it is indexed again. " + finding.found);
        case Refusal::UntilCounted:
            // Only a count that indexing again would mend gets the hint at the menu; for another
            // mend, the finding's own advice is given.
            throw refusal(finding.mend == Finding::Mend::IndexAgain
                              ? " until it is indexed again, in System > Index Data Files. " + finding.found
                              : ". " + finding.found + " " + sayMend(finding.mend));
        }
    }
}

} // namespace tables
