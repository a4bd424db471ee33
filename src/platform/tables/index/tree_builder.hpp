#pragma once

#include "platform/tables/files/block_writer.hpp"
#include "platform/tables/index/key_list.hpp"

#include <set>

namespace tables {

/// Writes whole trees from sorted keys, one after another from the start of the file.
class TreeBuilder {
public:
    /// The pages at `kept` are left as they are. No page is written before `mayWrite` is set: a rebuild sets
    /// it once its mark is on the disk, since the pages that it takes may be on a sibling's free list.
    TreeBuilder(File& file, std::set<PageOffset> kept, const bool& mayWrite = always);

    /// Returns the root. With `unique`, only the first entry of each key is taken.
    PageOffset build(const KeyList& keys, KeyFormat format, bool unique);
    /// Writes what is outstanding, and cuts the file off after the last page in use.
    void finish();
    /// The end of the last page written.
    PageOffset end() const { return next_; }
    /// Whether all that was built is written, as `finish` leaves it.
    bool finished() const { return finished_; }

private:
    static constexpr bool always = true;

    PageOffset allocate();
    void write(PageOffset offset, std::string_view page);
    // Each writes one level, and returns an oversized inner page with an entry for each page of it.
    Page writeLeaves(const KeyList& keys, KeyFormat format, bool unique);
    Page writeInnerLevel(const Page& entries);

    File& file_;
    BlockWriter out_;
    std::set<PageOffset> kept_;
    const bool& mayWrite_;
    PageOffset next_ = 0;
    bool finished_ = false;
};

} // namespace tables
