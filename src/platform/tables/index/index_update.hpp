#pragma once

#include "platform/tables/index/index_file.hpp"

namespace tables {

/// A saved record that is about to change.
struct Revision {
    RecordNumber number = 0;
    std::string before;
    std::string after;
};

/// Brings every tag in step with one save. When a key changes, it holds the index file's lock while it lives;
/// otherwise it only sees that the tags hold the revised records' entries. The steps are to be taken in the
/// order of their declaration.
class IndexUpdate {
public:
    /// Works out the new pages in memory. The records from `firstNew` up to `lastNew` are new: the last of
    /// them are `appended`, and not in the table file yet, and any before those are past the old count in the
    /// file. `revisions` is ordered by number. `index` may be null.
    IndexUpdate(IndexFile* index, const std::vector<Revision>& revisions, RecordNumber firstNew,
                RecordNumber lastNew, const std::string& appended);
    ~IndexUpdate();
    IndexUpdate(const IndexUpdate&) = delete;
    IndexUpdate& operator=(const IndexUpdate&) = delete;

    /// Takes the room that is needed, and leaves the mark. After this the records may be changed.
    void begin();
    /// More records are new, up to `lastNew`, and `appended` now holds exactly them. Those that it held
    /// before are in the table file.
    void more(RecordNumber lastNew);
    /// Writes and flushes the keys. The revised and the new records must be in the table file.
    void write();
    /// Removes the mark, once the records are on the disk. If that fails, the next user will.
    void end();
    /// Instead of the remaining steps, after the records were put back: tries to rebuild the tags now.
    void abandon();

private:
    bool changesKeys() const;
    /// Throws `Damaged` when a tag lacks the entry of a revised record that it includes.
    void requireEntries();
    /// What keeps the update from being planned: a key that a tag lacks.
    std::optional<std::string> plan();
    std::optional<RecordNumber> revise(const IndexTag& tag);
    void insert(const IndexTag& tag, const std::string& key, RecordNumber record);
    void refill(const IndexTag& tag, std::set<std::string> vacated);
    RecordNumber count() const;
    bool worthRebuilding() const;
    /// The new records from `from` on.
    void scanNew(RecordNumber from, const Store::Visitor& visit) const;
    void insertKeys(RecordNumber number, const RecordView& record);

    IndexFile* index_;
    const std::vector<Revision>& revisions_;
    RecordNumber firstNew_;
    RecordNumber lastNew_;
    const std::string& appended_;
    bool rebuilding_ = false;
    bool ended_ = false;
};

} // namespace tables
