#pragma once

#include "platform/tables/index/index_tag.hpp"
#include "platform/tables/index/tree.hpp"
#include "platform/tables/storage/store.hpp"

#include <chrono>
#include <initializer_list>

namespace tables {

/// A table's compound index, shared with other programs.
///
/// - Pages are read under the shared lock and written under the exclusive one.
/// - Every writer moves the change counter. While it stands, the cached pages are a whole and current picture
///   and need no lock.
/// - We leave a mark in the file for as long as keys and records may disagree. Whoever gets the lock and
///   finds the mark knows that its writer died, and rebuilds the tags from the records.
/// - A program that appends without keeping the index leaves the last records without keys. Each tag is asked
///   for the key of the last record, and of the first after those that the tags held when we last wrote them,
///   whenever the count or the counter has moved. A tag that lacks one is rebuilt, unless it lacks the first
///   record's key too, or that of a last record that it held when we wrote it: such a tag disagrees with its
///   own expression, and is damage. When another program has written the index since we did, the keys of one
///   tag are counted against the records once, which finds records without keys wherever they lie.
/// - A record that another program holds locked is its work in flight: it is waited for, never rebuilt over,
///   and no verdict rests on it.
/// - A rebuild never touches the directory, and of the tags' headers only their roots, once the new trees are
///   on the disk, so it can itself be cut off at any point.
/// - An opening that cannot write builds stale tags afresh in memory, and says so.
class IndexFile {
public:
    /// Throws `Damaged` when the directory or a tag's header is.
    IndexFile(Path path, std::unique_ptr<File> file, Store& store);
    IndexFile(const IndexFile&) = delete;
    IndexFile& operator=(const IndexFile&) = delete;

    /// Writes a new index file with these tags over the records of `store`.
    static void create(const Path& path, Store& store, const std::vector<Tag>& tags);

    const Path& path() const { return path_; }
    /// Also remembers it as the file's finding, which keeps the table from changes until it is indexed again.
    Damaged damaged(const std::string& what) const { return pages_.damaged(what); }
    /// The first damage that any opening of the file in this program has found, or nothing.
    const std::optional<Finding>& finding() const { return pages_.finding(); }
    /// That the tags are ordered in memory, since the file is stale and this opening cannot write it.
    const std::optional<Finding>& orderedInMemory() const { return orderedInMemory_; }
    bool writable() const { return file_->writable(); }
    /// In the order of their making.
    const std::vector<IndexTag>& tags() const { return tags_; }
    /// Rebuilds the tags if a dead writer left its mark, or if records lack their keys.
    void recover();
    /// Whether `entry` of the tag, whose page was read just now, is there with the key of the record that it
    /// names, read again. False when the index has moved on since. Throws `Damaged` when the record has
    /// another key, and no other program brings them into step in time.
    bool confirm(const IndexTag& tag, Entry entry);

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
    /// Whether a program that keeps no index has appended records that the tags lack.
    bool keysMissing();
    /// Whether the tag holds the key of the record, or of the last one before it that the tag includes.
    bool holdsKeyOf(const IndexTag& tag, RecordNumber record);
    /// Gives a program that keeps an index the time to add the keys of its new records. True when it has
    /// written the index meanwhile, and so the keys are left to it, or when they are there now.
    bool awaitOthersKeys();

    using Clock = std::chrono::steady_clock;
    /// All the waits of one opening, one save or one confirmation for other programs end within one bound,
    /// the opening's patience from the first of them: nested, they wait no longer in all than that.
    class Waits {
    public:
        explicit Waits(IndexFile& index);
        ~Waits();
        Waits(const Waits&) = delete;
        Waits& operator=(const Waits&) = delete;

    private:
        IndexFile& index_;
        bool outermost_;
    };
    /// Until when a wait that begins now gives another program the time to add the keys of records that it
    /// has written: a second, within the bound; no time at all once damage is found.
    Clock::time_point othersKeysDeadline() const;
    /// The end of the bound, until which a record that another program holds locked is waited for.
    Clock::time_point othersBound() const;
    /// Whether another program holds the lock of one of these records, or of the last ones from `from` to the
    /// count: its work in flight, on which no verdict rests. Throws `InUse` once it has held it past the
    /// patience. The caller lets go of the index while it waits.
    bool othersAtWork(std::initializer_list<RecordNumber> records, RecordNumber from = 0);
    /// Whether another program holds the lock of any record of the table, asked in one call: a rebuild over
    /// a record that it is changing would key what it is about to put back. Throws `InUse` past the bound.
    bool othersAtWorkAnywhere();
    /// Lets go of the index for a moment, and takes it again as it was held.
    void pause();
    /// The entries of a tag without a condition that takes every record, or nothing when there is none, or
    /// when its tree cannot be walked.
    std::optional<std::uint64_t> countKeys();
    /// Whether the change counter is not the one that we left, or we left none.
    bool othersWroteLast() const;
    /// For an opening that cannot write.
    void orderInMemory();
    File& pagesFile() { return copy_ ? *copy_ : *file_; }
    /// `reached` is the number of records that the tags hold once the write is done.
    void mark(RecordNumber reached);
    /// The same, for a writer that has left the mark already.
    void markReached(RecordNumber reached);
    /// `keyed` is the number of records that the tags now hold, when it is known.
    void unmark(std::optional<RecordNumber> keyed = std::nullopt);
    /// `judged` is the count at which the keys were found missing, when they were.
    void repair(std::optional<RecordNumber> judged = std::nullopt);
    /// Builds every tag afresh from the first `count` records, copy-on-write: see `rebuild.cpp` for its
    /// steps.
    void rebuild(RecordNumber count);
    /// Adds the pages that the tags' trees reach now to `pages`, or every page of the file when a tree cannot
    /// be walked.
    void addTreePages(std::set<PageOffset>& pages);
    static constexpr KeyFormat directoryFormat{10, ' '};
    static void addHeaderPages(std::set<PageOffset>& pages, std::uint64_t header);

    Path path_;
    std::unique_ptr<File> file_;
    Store& store_;
    PageCache pages_;
    Lock lock_;
    Sharing sharing_ = Sharing::Shared; ///< of `lock_`
    std::string header_; ///< the directory's, as it was when the cached pages were read; empty when unknown
    std::vector<Place> directory_;
    std::vector<IndexTag> tags_;
    RecordNumber judged_ = 0;    ///< the count at which `keysMissing` last looked
    RecordNumber keyed_ = 0;     ///< the count at which the tags last held the keys of the last records
    std::string probed_;         ///< the count and the counter at that moment
    std::unique_ptr<File> copy_; ///< the file with its tags built afresh in memory, when it cannot write
    Clock::time_point waitsBegan_{};
    bool waiting_ = false; ///< whether a `Waits` lives
    /// The records that the save in progress holds locked, which no other program can be writing.
    std::vector<RecordNumber> ownRecords_;
    RecordNumber copied_ = 0; ///< the records of which the copy holds the keys
    std::optional<Finding> orderedInMemory_;
};

} // namespace tables
