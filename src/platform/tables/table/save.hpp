#pragma once

#include "platform/tables/index/index_update.hpp"
#include "platform/tables/table/table.hpp"

namespace tables {

/// One write of any number of records. It is on the disk when `commit` returns, and taken back when anything
/// throws. Should the process die, the order of the steps leaves every record old or new:
///
/// 1. New records go past the counted ones, and new memos past the old ones, where no reader looks.
/// 2. The index is marked; then the changed records and the keys are written.
/// 3. The count takes in the new records, and the mark is removed.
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
    /// The caller holds the record's lock, and has read `before` under it. To be called by ascending number.
    void change(RecordNumber number, std::string before, Record& after);
    void commit();

private:
    bool appends() const { return firstNew_ <= lastNew_; }
    void writeRecords(const std::vector<Overwrite>& overwrites, IndexUpdate& keys);
    void takeBack(const std::vector<Overwrite>& overwrites);

    Table& table_;
    RecordFile& records_;
    Lock headerLock_;
    Lock newRecordsLock_;
    MemoWriter memos_;
    BlockWriter appended_;
    RecordNumber firstNew_ = 1;
    RecordNumber lastNew_ = 0;
    char firstByte_ = ' ';
    std::vector<Revision> revisions_;
    bool memosFinished_ = false;
    bool mayBeCounted_ = false;
};

} // namespace tables
