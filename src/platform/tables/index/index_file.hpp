#pragma once

#include "platform/tables/index/index_tag.hpp"
#include "platform/tables/index/tree.hpp"
#include "platform/tables/storage/store.hpp"

namespace tables {

/// A table's compound index, shared with other programs.
///
/// - Pages are read under the shared lock and written under the exclusive one.
/// - Every writer moves the change counter. While it stands, the cached pages are a whole and current picture
///   and need no lock.
/// - We leave a mark in the file for as long as keys and records may disagree. Whoever gets the lock and
///   finds the mark knows that its writer died, and rebuilds the tags from the records.
/// - The mark's neighbour tells how many records the tags held when we last wrote them, while no other writer
///   has moved the counter since. More records than that were appended by a program that keeps no index, and
///   the tags are rebuilt.
/// - A rebuild never touches the directory and the tags' headers, so it can itself be cut off at any point.
class IndexFile {
public:
    /// Throws `Damaged` when the directory or a tag's header is.
    IndexFile(Path path, std::unique_ptr<File> file, Store& store);
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    /// Writes a new index file with these tags over the records of `store`.
    static void create(const Path& path, Store& store, const std::vector<Tag>& tags);

    const Path& path() const { return path_; }
    /// Also remembers the fault, which keeps the table from being changed until it is indexed again.
    Damaged damaged(const std::string& fault) const { return pages_.damaged(fault); }
    /// The first damage found since the file was opened, or nothing.
    const std::string& damageSeen() const { return pages_.damageSeen(); }
    bool writable() const { return file_->writable(); }
    /// In the order of their making.
    const std::vector<IndexTag>& tags() const { return tags_; }
    /// Rebuilds the tags if a dead writer left its mark.
    void recover();

    /// Runs `search` on the tag as it is now. It may be run twice.
    template <class Search>
    auto read(const IndexTag& tag, Search search) {
        Tree tree = treeOf(tag);
        pages_.trim();
        const Unlocker unlocker{*this};
        if (isCurrent()) {
            try {
                return search(tree);
            } catch (const Overtaken&) { // by a writer, before a missing page could be read
            }
        }
        lockToRead();
        return search(tree);
    }

private:
    friend class IndexUpdate;
    struct Overtaken {};
    struct Unlocker {
        IndexFile& index;
        ~Unlocker() { index.lock_ = {}; }
    };

    Tree treeOf(const IndexTag& tag) { return {pages_, tag.offset(), tag.format()}; }
    std::vector<Place> directory();
    void readTags();
    void guessPadding(IndexTag& tag);

    void lock(Sharing sharing);
    void lockToRead();
    void lockToWrite();
    void lockForMissingPage();

    bool isCurrent();
    void catchUp();
    void forget();
    bool marked() const;
    /// Whether a program that keeps no index has appended records since we last wrote the tags.
    bool keysMissing();
    /// Gives a program that keeps an index the time to add the keys of its new records.
    void awaitOthersKeys();
    void mark();
    /// `keyed` is the number of records that the tags now hold, when it is known.
    void unmark(std::optional<RecordNumber> keyed = std::nullopt);
    void repair();
    void rebuild(RecordNumber count);

    Path path_;
    std::unique_ptr<File> file_;
    Store& store_;
    PageCache pages_;
    Lock lock_;
    std::string header_; ///< the directory's, as it was when the cached pages were read; empty when unknown
    std::vector<Place> directory_;
    std::vector<IndexTag> tags_;
};

} // namespace tables
