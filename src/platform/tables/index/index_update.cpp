#include "platform/tables/index/index_update.hpp"

#include <algorithm>

namespace tables {
namespace {

/// Building a tag afresh costs about as much as changing one key in this many.
constexpr std::size_t keysPerChange = 20;
constexpr std::size_t fewChanges = 500;

} // namespace

IndexUpdate::IndexUpdate(IndexFile* index, const std::vector<Revision>& revisions, RecordNumber firstNew,
                         RecordNumber lastNew, const std::string& appended)
    : index_(index), revisions_(revisions), firstNew_(firstNew), lastNew_(lastNew), appended_(appended) {
    if (!index_ || !changesKeys()) {
        index_ = nullptr;
        return;
    }
    try {
        index_->pages_.trim();
        index_->lockToWrite();
        plan();
    } catch (...) {
        index_->forget();
        index_->lock_ = {};
        throw;
    }
}

IndexUpdate::~IndexUpdate() {
    if (!index_)
        return;
    if (!ended_)
        index_->forget();
    index_->lock_ = {};
}

bool IndexUpdate::changesKeys() const {
    Store& store = index_->store_;
    return firstNew_ <= lastNew_ || std::ranges::any_of(revisions_, [&](const Revision& revision) {
               return std::ranges::any_of(index_->tags(), [&](const IndexTag& tag) {
                   return tag.entryKey(store.view(revision.before)) !=
                          tag.entryKey(store.view(revision.after));
               });
           });
}

RecordNumber IndexUpdate::count() const {
    return firstNew_ <= lastNew_ ? lastNew_ : index_->store_.records().checkedCount();
}

void IndexUpdate::scanNew(RecordNumber from, const Store::Visitor& visit) const {
    Store& store = index_->store_;
    const std::size_t length = store.layout().recordLength();
    const auto firstHeld = static_cast<RecordNumber>(lastNew_ + 1 - appended_.size() / length);
    if (from < firstHeld)
        store.scan(from, firstHeld - 1, visit);
    for (RecordNumber number = std::max(from, firstHeld); number <= lastNew_; ++number)
        visit(number, store.view(std::string_view(appended_).substr((number - firstHeld) * length, length)));
}

bool IndexUpdate::worthRebuilding() const {
    const std::size_t changes = revisions_.size() + (lastNew_ + 1 - firstNew_);
    return changes > fewChanges && changes * keysPerChange > count();
}

void IndexUpdate::insertKeys(RecordNumber number, const RecordView& record) {
    for (const IndexTag& tag : index_->tags())
        if (tag.includes(record))
            insert(tag, tag.keyOf(record), number);
}

void IndexUpdate::plan() {
    rebuilding_ = worthRebuilding();
    // A key that is not where it should be was left so by another program that died.
    rebuilding_ = rebuilding_ ||
                  !std::ranges::all_of(index_->tags(), [this](const IndexTag& tag) { return revise(tag); });
    if (rebuilding_) {
        index_->pages_.clear();
        return;
    }
    scanNew(firstNew_, [this](RecordNumber number, const RecordView& record) { insertKeys(number, record); });
}

void IndexUpdate::more(RecordNumber lastNew) {
    const RecordNumber from = lastNew_ + 1;
    lastNew_ = lastNew;
    if (!index_ || rebuilding_)
        return;
    if (worthRebuilding()) {
        rebuilding_ = true;
        index_->pages_.clear();
        return;
    }
    scanNew(from, [this](RecordNumber number, const RecordView& record) { insertKeys(number, record); });
}

/// False when the tag turns out to be stale.
bool IndexUpdate::revise(const IndexTag& tag) {
    const bool unique = tag.declaration().unique;
    std::set<std::string> vacated;
    for (const Revision& revision : revisions_) {
        const std::optional<std::string> before = tag.entryKey(index_->store_.view(revision.before));
        const std::optional<std::string> after = tag.entryKey(index_->store_.view(revision.after));
        if (before == after)
            continue;
        if (before) {
            const bool erased = index_->treeOf(tag).erase({*before, revision.number});
            if (!erased && !unique)
                return false;
            if (erased && unique)
                vacated.insert(*before);
        }
        if (after)
            insert(tag, *after, revision.number);
    }
    if (!vacated.empty())
        refill(tag, std::move(vacated));
    return true;
}

void IndexUpdate::insert(const IndexTag& tag, const std::string& key, RecordNumber record) {
    Tree tree = index_->treeOf(tag);
    if (tag.declaration().unique) {
        const LeafPosition holder = tree.firstFrom({key});
        if (holder && holder.entry().key == key &&
            (holder.entry().record <= record || !tree.erase({key, holder.entry().record})))
            return;
    }
    tree.insert({key, record});
}

/// Gives each key that left a unique tag to the first record that still has it.
void IndexUpdate::refill(const IndexTag& tag, std::set<std::string> vacated) {
    Store& store = index_->store_;
    auto revision = revisions_.begin();
    const Store::Visitor visit = [&](RecordNumber number, RecordView record) {
        if (revision != revisions_.end() && revision->number == number)
            record = store.view((revision++)->after);
        if (const std::optional<std::string> key = tag.entryKey(record); key && vacated.erase(*key) != 0)
            insert(tag, *key, number);
    };
    store.scan(1, firstNew_ <= lastNew_ ? firstNew_ - 1 : count(), visit);
    scanNew(firstNew_, visit);
}

void IndexUpdate::begin() {
    if (!index_)
        return;
    index_->pages_.writeAdded();
    index_->mark();
}

void IndexUpdate::write() {
    if (!index_)
        return;
    if (rebuilding_) {
        index_->rebuild(count());
    } else {
        index_->pages_.writeAdded();
        index_->pages_.writeChanged();
        index_->file_->flush();
    }
}

void IndexUpdate::end() {
    ended_ = index_ && attempt([this] {
                 index_->unmark(firstNew_ <= lastNew_ ? std::optional(lastNew_) : std::nullopt);
             });
}

void IndexUpdate::abandon() {
    if (!index_)
        return;
    index_->forget();
    attempt([this] {
        index_->catchUp();
        if (index_->marked())
            index_->repair();
    });
}

} // namespace tables
