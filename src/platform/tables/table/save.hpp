#pragma once

#include "platform/tables/index/index_update.hpp"
#include "platform/tables/table/table.hpp"

namespace tables {

/// One write of any number of records. It is on the disk when `commit` returns, and taken back when anything
/// throws. Should the process die, the order of the steps leaves every record old or new, and every record
/// that a reader can see pointing to whole memos:
///
/// 1. New memos go past the old ones, and are flushed.
/// 2. The index is marked; then the changed records are written.
/// 3. The new records go past the counted ones, and the count takes them in at once: two writes, one after
///    the other, so that a reader that counts by the file's length sees them only in that moment.
/// 4. The keys are written, everything is flushed, and the mark is removed.
///
/// Locks are taken in the siblings' order: header, new records, memo file, index.
class Save {
public:
    explicit Save(Table& table);
    ~Save();
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    /// Must come first when there is anything to append. False when another user keeps the end of the table.
    [[nodiscard]] bool lockEnd();
    /// Returns the record's number. Here and in `change`, the record is left as it will be saved.
    RecordNumber append(Record& record);
    /// Makes room for about this many records to append, which spares copying them as they come.
    void expect(RecordNumber records);
    /// The caller holds the record's lock, and has read `before` under it. To be called by ascending number.
    void change(RecordNumber number, std::string before, Record& after);
    void commit();

private:
    bool appends() const { return firstNew_ <= lastNew_; }
    void writeRecords(const std::vector<Overwrite>& overwrites, IndexUpdate& keys);
    void takeBack(const std::vector<Overwrite>& overwrites);

    Table& table_;
    RecordFile& records_;
    HeaderLock headerLock_;
    Lock newRecordsLock_;
    MemoWriter memos_;
    std::string appended_; ///< the new records, which reach the file only as they are counted
    RecordNumber firstNew_ = 1;
    RecordNumber lastNew_ = 0;
    std::vector<Revision> revisions_;
    bool memosFinished_ = false;
    bool appendedWritten_ = false;
    bool mayBeCounted_ = false;
};

} // namespace tables
