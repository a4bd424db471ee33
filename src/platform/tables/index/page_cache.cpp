/*
 * Keeps the decoded pages and the tag roots of one index file in memory, and collects changes to
 * them until they are written. Lookups go through page and root, which read from the file only
 * what is not held yet. Edits are noted in added_, changed_ and changedRoots_, and writeAdded has
 * to run before writeChanged, so that nothing in the file points to a page that is not there.
 * Damage met on the way is recorded for the whole process under the file's identity, where the
 * other openings find it.
 */
#include "platform/tables/index/page_cache.hpp"

#include "platform/tables/files/block_writer.hpp"
#include "platform/tables/files/bytes.hpp"

#include <map>
#include <mutex>

namespace tables {
namespace {

/// What the pages of the cache take in memory at most, roughly, before it is trimmed.
constexpr std::size_t mostBytes = 32 << 20;
// No page may begin here or beyond, so every offset fits a PageOffset and none can equal noPage.
constexpr std::uint64_t largestFile = 0x7FFFFE00;

/// Roughly, with what the map and the pointer take.
std::size_t memoryOf(const Page& page) {
    return sizeof(Page) + 64 + page.keys.size() + page.records.size() * sizeof(RecordNumber) +
           page.children.size() * sizeof(PageOffset);
}

} // namespace

// The file is not owned and must outlive the cache or be replaced by moveTo. The callback must not
// be empty, since read calls it unconditionally.
PageCache::PageCache(Path path, File& file, std::function<void()> beforeReading)
    : path_(std::move(path)), file_(&file), beforeReading_(std::move(beforeReading)) {}

// Damage seen by one opening keeps every other opening of the file in this program from building on it, for
// as long as the file is the one in which it was seen: one copied over it, or written by another program
// since, is judged afresh.
namespace {

// The stamp is the file's state when the damage was recorded; the finding counts only while the
// file still has it.
struct Damage {
    FileStamp judged;
    Finding finding;
};

// Guards damageByFile. File stamps are taken outside it, so that no opening waits for another's
// file access.
std::mutex damageLock;
std::map<Path, Damage> damageByFile;

} // namespace

// Only builds the exception, which the caller throws. The first damage this cache meets becomes
// its finding, and later ones leave that as it is.
Damaged PageCache::damaged(const std::string& what) const {
    Damaged damage(path_, what);
    if (!finding_) {
        finding_ = Finding{damage.what(), Finding::Mend::IndexAgain};
        const FileStamp now = stampOf(path_);
        const std::scoped_lock lock(damageLock);
        damageByFile.insert_or_assign(fileIdentity(path_), Damage{now, *finding_});
    }
    return damage;
}

// Once this cache holds a finding, it answers with that and does not look at the file's stamp
// again.
const std::optional<Finding>& PageCache::finding() const {
    if (!finding_) {
        const Path identity = fileIdentity(path_);
        std::optional<Damage> known;
        {
            const std::scoped_lock lock(damageLock);
            if (const auto found = damageByFile.find(identity); found != damageByFile.end())
                known = found->second;
        }
        if (!known)
            return finding_;
        if (known->judged == stampOf(path_)) {
            finding_ = known->finding;
        } else {
            const std::scoped_lock lock(damageLock);
            // The lock was released while the stamp was taken, and another opening may have
            // recorded newer damage since. Only the entry that was judged outdated is removed.
            if (const auto found = damageByFile.find(identity);
                found != damageByFile.end() && found->second.judged == known->judged)
                damageByFile.erase(found);
        }
    }
    return finding_;
}

void PageCache::forgetDamage(const Path& path) {
    const std::scoped_lock lock(damageLock);
    damageByFile.erase(fileIdentity(path));
}

// A short read counts as damage, as does an offset off the page grid.
std::string PageCache::read(PageOffset offset, std::size_t size) {
    beforeReading_();
    std::string bytes(size, '\0');
    if (offset % pageSize != 0 || file_->read(offset, bytes) != size)
        throw damaged("a page lies outside it");
    return bytes;
}

// The reference lasts until clear or trim drops the page; a copy of the pointer keeps the page
// itself alive.
const std::shared_ptr<Page>& PageCache::page(PageOffset offset, KeyFormat format) {
    auto found = pages_.find(offset);
    if (found == pages_.end()) {
        // Reading runs the owner's callback, which may clear the cache, so the iterator from
        // before is not used again but replaced.
        std::optional<Page> page = Page::decode(read(offset, pageSize), format);
        // The first header fills the first two pages, so no tree page can lie there.
        if (!page || offset < 2 * pageSize)
            throw damaged("a page makes no sense");
        held_ += memoryOf(*page);
        found = pages_.emplace(offset, std::make_shared<Page>(std::move(*page))).first;
    }
    // Keys were decoded with the format of the tag that came first, and another format would cut
    // them up wrongly.
    if (found->second->format != format)
        throw damaged("two tags share a page");
    return found->second;
}

PageOffset PageCache::root(PageOffset header) {
    auto found = roots_.find(header);
    if (found == roots_.end())
        found = roots_.emplace(header, static_cast<PageOffset>(littleEndian(read(header, 4), 0, 4))).first;
    return found->second;
}

// Call this before editing, for a page that is not marked is neither written nor spared by trim.
// Added pages are left out because writeAdded writes them whole.
Page& PageCache::change(PageOffset offset, KeyFormat format) {
    Page& found = *page(offset, format);
    if (!added_.contains(offset))
        changed_.insert(offset);
    return found;
}

PageOffset PageCache::add(Page page) {
    // Added pages are not in the file yet, so its size places only the first of them: 1300 bytes
    // round up to 1536, and the next page goes to 2048.
    const std::uint64_t end =
        added_.empty() ? (file_->size() + pageSize - 1) / pageSize * pageSize : *added_.rbegin() + pageSize;
    if (end >= largestFile)
        throw Error("The file " + pathText(path_) + " is full.");
    const auto offset = static_cast<PageOffset>(end);
    held_ += memoryOf(page);
    pages_[offset] = std::make_shared<Page>(std::move(page));
    added_.insert(offset);
    return offset;
}

void PageCache::setRoot(PageOffset header, PageOffset root) {
    roots_[header] = root;
    changedRoots_.insert(header);
}

// Each offset must still be in pages_, which trim sees to. When a page does not fit, the exception
// leaves the caller's set uncleared, though pages before it may have been written.
void PageCache::write(const std::set<PageOffset>& offsets) {
    BlockWriter out(*file_, 0);
    for (const PageOffset offset : offsets) {
        const std::optional<std::string> bytes = pages_.at(offset)->encode();
        if (!bytes)
            throw damaged("a page holds more than it can");
        out.moveTo(offset);
        out.write(*bytes);
    }
    out.drain();
}

void PageCache::writeAdded() {
    write(added_);
    added_.clear();
}

void PageCache::writeChanged() {
    write(changed_);
    changed_.clear();
    // Roots go last, after the pages they lead to.
    for (const PageOffset header : changedRoots_)
        writeRoot(*file_, header, roots_.at(header));
    changedRoots_.clear();
}

// Unwritten changes are lost as well; the finding stays.
void PageCache::clear() {
    pages_.clear();
    held_ = 0;
    roots_.clear();
    added_.clear();
    changed_.clear();
    changedRoots_.clear();
}

void PageCache::trim() {
    if (held_ <= mostBytes)
        return;
    // Pages added or changed and not yet written stay, whatever they take.
    const auto letGo = [this](bool leavesOnly) {
        std::erase_if(pages_, [&](const auto& each) {
            return (!leavesOnly || each.second->leaf) && !added_.contains(each.first) &&
                   !changed_.contains(each.first);
        });
        // Counting afresh also takes in what pages gained or lost through change, which held_ does
        // not follow.
        held_ = 0;
        for (const auto& [offset, page] : pages_)
            held_ += memoryOf(*page);
    };
    // The pages above the leaves are few, and on every way down: they stay while they leave room for leaves.
    letGo(true);
    // Above half the limit, 16 MiB, the inner pages would crowd out the leaves and bring the next
    // trim on soon.
    if (held_ > mostBytes / 2) {
        letGo(false);
        // Changed roots must stay, because writeChanged looks them up.
        std::erase_if(roots_, [this](const auto& each) { return !changedRoots_.contains(each.first); });
    }
}

// This goes past any cache: one that holds the old root keeps answering with it until it is
// cleared.
void writeRoot(File& file, PageOffset header, PageOffset root) {
    std::string bytes(4, '\0');
    putLittleEndian(bytes, 0, 4, root);
    file.write(header, bytes);
}

} // namespace tables
