#include "platform/tables/index/index_update.hpp"

#include <algorithm>
#include <thread>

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
        if (index_)
            requireEntries();
        index_ = nullptr;
        return;
    }
    // The records that the save changes are locked by it, and so by no other program.
    for (const Revision& revision : revisions_)
        index_->ownRecords_.push_back(revision.number);
    try {
        index_->pages_.trim();
        // A key that is not where the record's saved version puts it may be another program's, which has
        // changed the record and waits for the index to move the key. Else the record was torn, or changed
        // without its key, and a rebuild would only hide that.
        const IndexFile::Waits waits{*index_};
        const IndexFile::Clock::time_point until = index_->othersKeysDeadline();
        for (;;) {
            index_->lockToWrite();
            const std::optional<std::string> stale = plan();
            if (!stale)
                break;
            index_->forget();
            if (IndexFile::Clock::now() >= until)
                throw index_->damaged(*stale);
            index_->lock_ = {};
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    } catch (...) {
        index_->forget();
        index_->lock_ = {};
        index_->ownRecords_.clear();
        throw;
    }
}

IndexUpdate::~IndexUpdate() {
    if (!index_)
        return;
    index_->ownRecords_.clear();
    if (!ended_)
        index_->forget();
    index_->lock_ = {};
}

// A record torn, or changed without its key, is not changed further, though the change leaves its keys alone:
// each tag that must hold the record's entry is asked for it, under the grace that a plan has.
void IndexUpdate::requireEntries() {
    const IndexFile::Waits waits{*index_};
    const IndexFile::Clock::time_point until = index_->othersKeysDeadline();
    Store& store = index_->store_;
    for (const Revision& revision : revisions_)
        for (const IndexTag& tag : index_->tags()) {
            const std::optional<std::string> key = tag.entryKey(store.view(revision.before));
            if (!key || tag.declaration().unique)
                continue;
            const auto held = [&](Tree& tree) {
                const LeafPosition found = tree.firstFrom({*key, revision.number});
                return found && found.entry().key == *key && found.entry().record == revision.number;
            };
            while (!index_->read(tag, held)) {
                if (IndexFile::Clock::now() >= until)
                    throw index_->damaged("its tag " + tag.declaration().name +
                                          " does not hold the key that its expression gives record " +
                                          std::to_string(revision.number));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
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

std::optional<std::string> IndexUpdate::plan() {
    rebuilding_ = worthRebuilding();
    if (rebuilding_) {
        index_->pages_.clear();
        return std::nullopt;
    }
    for (const IndexTag& tag : index_->tags())
        if (const std::optional<RecordNumber> stale = revise(tag))
            return "its tag " + tag.declaration().name +
                   " does not hold the key that its expression gives record " + std::to_string(*stale);
    scanNew(firstNew_, [this](RecordNumber number, const RecordView& record) { insertKeys(number, record); });
    return std::nullopt;
}

void IndexUpdate::more(RecordNumber lastNew) {
    const RecordNumber from = lastNew_ + 1;
    lastNew_ = lastNew;
    if (!index_)
        return;
    index_->markReached(lastNew_); // so that these records, once counted, are known as this save's
    if (rebuilding_)
        return;
    if (worthRebuilding()) {
        rebuilding_ = true;
        index_->pages_.clear();
        return;
    }
    scanNew(from, [this](RecordNumber number, const RecordView& record) { insertKeys(number, record); });
}

/// The record whose key the tag lacks, if it turns out to.
std::optional<RecordNumber> IndexUpdate::revise(const IndexTag& tag) {
    const bool unique = tag.declaration().unique;
    std::set<std::string> vacated;
    for (const Revision& revision : revisions_) {
        const std::optional<std::string> before = tag.entryKey(index_->store_.view(revision.before));
        const std::optional<std::string> after = tag.entryKey(index_->store_.view(revision.after));
        if (before == after) {
            // A record torn in a key field, or changed without its key, is not changed further.
            if (before && !unique) {
                const LeafPosition found = index_->treeOf(tag).firstFrom({*before, revision.number});
                if (!found || found.entry().key != *before || found.entry().record != revision.number)
                    return revision.number;
            }
            continue;
        }
        if (before) {
            const bool erased = index_->treeOf(tag).erase({*before, revision.number});
            if (!erased && !unique)
                return revision.number;
            if (erased && unique)
                vacated.insert(*before);
        }
        if (after)
            insert(tag, *after, revision.number);
    }
    if (!vacated.empty())
        refill(tag, std::move(vacated));
    return std::nullopt;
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
    index_->mark(count());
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
