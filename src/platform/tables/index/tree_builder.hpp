#pragma once

#include "platform/tables/files/block_writer.hpp"
#include "platform/tables/index/key_list.hpp"

#include <set>

namespace tables {

/// Writes whole trees from sorted keys, one after another from the start of the file.
class TreeBuilder {
public:
    /// The pages at `kept` are left as they are.
    TreeBuilder(File& file, std::set<PageOffset> kept);

    /// Returns the root. With `unique`, only the first entry of each key is taken.
    PageOffset build(const KeyList& keys, KeyFormat format, bool unique);
    /// Writes what is outstanding, and cuts the file off after the last page in use.
    void finish();
    /// The end of the last page written.
    PageOffset end() const { return next_; }

private:
    PageOffset allocate();
    void write(PageOffset offset, std::string_view page);
    // Each writes one level, and returns an oversized inner page with an entry for each page of it.
    Page writeLeaves(const KeyList& keys, KeyFormat format, bool unique);
    Page writeInnerLevel(const Page& entries);

    File& file_;
    BlockWriter out_;
    std::set<PageOffset> kept_;
    PageOffset next_ = 0;
};

} // namespace tables
