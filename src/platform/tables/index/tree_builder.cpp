/*
 * Builds a tree from the bottom up: the sorted keys fill linked leaves, and each finished level
 * leaves an entry per page from which the next level is written, until a single page remains as
 * the root. Offsets are handed out in ascending order, stepping over the kept pages, and `finish`
 * has to follow the last build.
 */
#include "platform/tables/index/tree_builder.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace tables {

TreeBuilder::TreeBuilder(File& file, std::set<PageOffset> kept, const bool& mayWrite)
    : file_(file), out_(file, 0), kept_(std::move(kept)), mayWrite_(mayWrite) {}

PageOffset TreeBuilder::allocate() {
    while (kept_.contains(next_))
        next_ += pageSize;
    return std::exchange(next_, next_ + pageSize);
}

void TreeBuilder::write(PageOffset offset, std::string_view page) {
    assert(mayWrite_);
    finished_ = false;
    out_.moveTo(offset);
    out_.write(page);
}

PageOffset TreeBuilder::build(const KeyList& keys, KeyFormat format, bool unique) {
    Page level = writeLeaves(keys, format, unique);
    // A lone leaf skips this loop, having been written as the root already.
    while (level.size() > 1)
        level = writeInnerLevel(level);
    return level.children.front();
}

Page TreeBuilder::writeLeaves(const KeyList& keys, KeyFormat format, bool unique) {
    Page above{.format = format, .leaf = false};
    LeafEncoder leaf(format);
    PageOffset left = noPage;
    PageOffset own = allocate();
    // A page names its right neighbour, so that one's offset is allocated before this page is
    // written.
    const auto finishLeaf = [&](PageOffset right) {
        above.insert(above.size(), leaf.last(), own);
        write(own, leaf.finish(left == noPage && right == noPage, left, right));
        left = std::exchange(own, right);
    };
    keys.visitSorted([&](Entry entry) {
        if (unique && entry.key == leaf.last().key)
            return;
        // A refused entry is offered again to the next leaf.
        while (!leaf.add(entry))
            finishLeaf(allocate());
    });
    // Runs even without keys, so an empty tree still gets one leaf as its root.
    finishLeaf(noPage);
    return above;
}

Page TreeBuilder::writeInnerLevel(const Page& entries) {
    // Evenly filled pages keep the estimate of a key's place in the order close.
    const std::size_t capacity = Page::innerCapacity(entries.format);
    const std::uint64_t pages = (entries.size() + capacity - 1) / capacity;
    Page above{.format = entries.format, .leaf = false};
    PageOffset left = noPage;
    PageOffset own = allocate();
    for (std::uint64_t n = 1, at = 0; n <= pages; ++n) {
        Page page{.format = entries.format,
                  .leaf = false,
                  .root = pages == 1,
                  .left = left,
                  .right = n < pages ? allocate() : noPage};
        // With 10 entries and room for 4, three pages end at entries 3, 6 and 10, so they hold 3,
        // 3 and 4.
        for (; at < n * entries.size() / pages; ++at)
            page.insert(page.size(), entries[at], entries.children[at]);
        write(own, page.encode().value_or(""));
        above.insert(above.size(), entries[at - 1], own);
        left = std::exchange(own, page.right);
    }
    return above;
}

void TreeBuilder::finish() {
    out_.drain();
    // A kept page may lie beyond the last one allocated.
    file_.truncate(std::max<std::uint64_t>(next_, *kept_.rbegin() + pageSize));
    finished_ = true;
}

} // namespace tables
