#pragma once

#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/file_system.hpp"
#include "platform/tables/finding.hpp"
#include "platform/tables/index/page.hpp"

#include <functional>
#include <set>
#include <unordered_map>

namespace tables {

/// The pages of an index file that were read or changed. Its owner clears it when the file has moved on.
/// Changes stay in memory until they are written.
class PageCache {
public:
    /// `beforeReading` is called whenever something has to come from the file.
    PageCache(Path path, File& file, std::function<void()> beforeReading);

    const std::shared_ptr<Page>& page(PageOffset offset, KeyFormat format);
    /// The root of the tag whose header is at `header`.
    PageOffset root(PageOffset header);
    std::string read(PageOffset offset, std::size_t size);

    Page& change(PageOffset offset, KeyFormat format);
    PageOffset add(Page page);
    void setRoot(PageOffset header, PageOffset root);
    /// Writes the added pages, to which nothing in the file points yet.
    void writeAdded();
    void writeChanged();

    void clear();
    /// Lets go of the leaves when the cache has grown large, and of everything when that is not enough.
    void trim();

    /// Reads and writes the pages in another file from now on.
    void moveTo(File& file) {
        clear();
        file_ = &file;
    }

    /// Also remembers it as the file's finding, for as long as the file is the one in which it was found (no
    /// other has been copied over it, and nobody has written it since) or until `forgetDamage`.
    Damaged damaged(const std::string& what) const;
    /// The first damage found in this file by any opening of it, or nothing.
    const std::optional<Finding>& finding() const;
    /// For a file that has been built afresh.
    static void forgetDamage(const Path& path);

private:
    void write(const std::set<PageOffset>& offsets);

    Path path_;
    File* file_;
    std::function<void()> beforeReading_;
    std::unordered_map<PageOffset, std::shared_ptr<Page>> pages_;
    std::size_t held_ = 0; ///< roughly what the pages take in memory, as they were read or added
    std::unordered_map<PageOffset, PageOffset> roots_;
    std::set<PageOffset> added_;
    std::set<PageOffset> changed_;
    std::set<PageOffset> changedRoots_;
    mutable std::optional<Finding> finding_;
};

/// Points the tag whose header is at `header` to another root.
void writeRoot(File& file, PageOffset header, PageOffset root);

} // namespace tables
