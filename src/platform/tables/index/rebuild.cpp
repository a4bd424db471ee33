// The rebuild of every tag from the records, copy-on-write: the new trees go into pages that no tag reaches,
// and each tag is pointed to its new tree only once that is on the disk. Its steps, which hold wherever a
// kill or a failing call stops it:
//
// 1. Nobody else writes meanwhile: the index's lock is ours exclusively, or the pages are a copy in memory
//    that only this opening sees. A repair holds the header lock as well, so that no record is counted.
// 2. Every page that a tag reaches now is kept: the directory's tree, the headers, and each tag's tree. The
//    new trees take only the other pages of the file (those of no tree, which a sibling's free list may
//    name too) and pages past its end.
// 3. Before any such page is written, one write of the first header leaves the mark, empties the free list
//    and moves the change counter, and it is flushed (fsync): a reader that cached pages before reads them
//    again, and our next opening rebuilds again, wherever the rebuild stops.
// 4. The new trees are written and flushed before any header points to them.
// 5. Each tag's header is pointed to its new root in one write of four bytes, and flushed: every reader meets
//    each tag's old tree or its new one.
// 6. Only then are the old trees' pages at the end of the file cut off. The mark stays until whoever called
//    knows the keys and the records to agree, and removes it.

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/index/index_file.hpp"
#include "platform/tables/index/mark.hpp"
#include "platform/tables/index/tree_builder.hpp"

#include <cassert>

namespace tables {
namespace {

/// A rebuild passes over the records again rather than hold more keys than this.
constexpr std::size_t keyMemory = 96 << 20;

/// The keys of as many of the first tags as memory allows.
std::vector<KeyList> collectKeys(std::span<const IndexTag> tags, Store& store, RecordNumber count) {
    std::vector<KeyList> lists;
    std::uint64_t memory = 0;
    for (const IndexTag& tag : tags) {
        memory += (tag.format().length + sizeof(RecordNumber)) * std::uint64_t{count};
        if (memory > keyMemory && !lists.empty())
            break;
        lists.emplace_back(tag.format().length, count);
    }
    // A record torn in itself is refused here, before any tag points to keys built from it: the mark stays,
    // and every opening tells the record until the file is restored.
    RecordFile& records = store.records();
    records.scan(1, count, [&](RecordNumber number, std::string_view bytes) {
        records.requireSound(number, bytes);
        const RecordView record = store.view(bytes);
        for (std::size_t i = 0; i < lists.size(); ++i)
            if (tags[i].includes(record))
                tags[i].writeKey(record, lists[i].add(number));
    });
    return lists;
}

} // namespace

void IndexFile::addHeaderPages(std::set<PageOffset>& pages, std::uint64_t header) {
    pages.insert({static_cast<PageOffset>(header), static_cast<PageOffset>(header + pageSize)});
}

void IndexFile::rebuild(RecordNumber count) {
    assert(copy_ || (lock_ && sharing_ == Sharing::Exclusive)); // step 1
    std::set<PageOffset> fixed = Tree(pages_, 0, directoryFormat).pages();
    addHeaderPages(fixed, 0);
    for (const IndexTag& tag : tags_) {
        if (!tag.evaluable())
            throw pages_.damaged("the tag " + tag.declaration().name + " is out of date");
        addHeaderPages(fixed, tag.offset());
    }
    pages_.clear();
    std::set<PageOffset> kept = fixed;
    addTreePages(kept); // step 2
    // The pages on the free list may be about to be used. The counter moves as with any mark, so that a
    // reader that cached pages before leaves them, wherever the rebuild stops; a copy in memory keeps the
    // file's, by which it is told current.
    putLittleEndian(header_, freeListAt, 4, 0);
    putLittleEndian(header_, keyedAt, 4, count);
    if (!copy_)
        putBigEndian(header_, counterAt, 4, bigEndian(header_, counterAt, 4) + 1);
    header_.replace(markAt, markText.size(), markText);
    bool markOnDisk = false; // step 3, which the builder asserts before it reuses any page
    TreeBuilder builder(pagesFile(), std::move(kept), markOnDisk);
    pagesFile().write(0, header_);
    pagesFile().flush();
    markOnDisk = true;

    KeyList::Scratch scratch;
    std::vector<PageOffset> roots;
    for (auto tag = tags_.cbegin(); tag != tags_.cend();) {
        for (KeyList& collected : collectKeys({tag, tags_.cend()}, store_, count)) {
            KeyList keys = std::move(collected); // so that its memory is free for the next
            keys.sort(scratch);
            roots.push_back(builder.build(keys, tag->format(), tag->declaration().unique));
            ++tag;
        }
    }
    builder.finish();
    pagesFile().flush(); // step 4
    assert(builder.finished() && roots.size() == tags_.size());
    for (std::size_t n = 0; n < tags_.size(); ++n)
        writeRoot(pagesFile(), tags_[n].offset(), roots[n]);
    pagesFile().flush(); // step 5
    // Step 6: the old trees' pages at the end are free now.
    pagesFile().truncate(std::max<std::uint64_t>(builder.end(), *fixed.rbegin() + pageSize));
    keyed_ = count;
}

// The pages that the tags' trees reach now, as far as they can be told without a word of damage, for this is
// only to spare them. A tree that cannot be walked keeps every page of the file.
void IndexFile::addTreePages(std::set<PageOffset>& kept) {
    File& file = pagesFile();
    const std::uint64_t size = file.size() / pageSize * pageSize;
    std::set<PageOffset> reached;
    std::string bytes(pageSize, '\0');
    const auto keepAll = [&] {
        for (std::uint64_t offset = 0; offset < size; offset += pageSize)
            kept.insert(static_cast<PageOffset>(offset));
    };
    for (const IndexTag& tag : tags_) {
        if (file.read(tag.offset(), std::span(bytes).first(4)) != 4)
            return keepAll();
        const auto root = static_cast<PageOffset>(littleEndian(bytes, 0, 4));
        if (kept.contains(root)) // a tag of a new file, which has no tree yet
            continue;
        for (std::vector<PageOffset> waiting{root}; !waiting.empty();) {
            const PageOffset offset = waiting.back();
            waiting.pop_back();
            std::optional<Page> page;
            if (offset % pageSize != 0 || offset >= size || kept.contains(offset) ||
                !reached.insert(offset).second || file.read(offset, bytes) != pageSize ||
                !(page = Page::decode(bytes, tag.format())))
                return keepAll();
            waiting.insert(waiting.end(), page->children.begin(), page->children.end());
        }
    }
    kept.merge(reached);
}

} // namespace tables
