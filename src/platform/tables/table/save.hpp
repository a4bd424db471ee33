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
/// 3. The new records go past the counted ones and are flushed, and then the count takes them in: two writes
///    with only the flush between, so that a reader that counts by the file's length sees them only in that
///    moment, and a count on the disk always has its records there.
/// 4. The keys are written, and everything is flushed. The note is removed, with its folder flushed, and
///    then the mark.
///
/// At most the table's `Holding::newRecords` bytes of new records are held. Past that, steps 1 to 3 come as
/// soon as they are reached, and then 1 and 3 again for each further part: each part's memos are flushed, the
/// table is flushed with the part before, the note names the part, and then its records are written and
/// counted as above. A process that dies leaves the parts that were counted; a failure takes them all back.
///
/// Locks are taken in the siblings' order: header, new records, memo file, index. The memo file's is held
/// from the first new memo until every record is written.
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
    /// Holds every new record until `commit`, past what it would otherwise hold: for records that come from
    /// this same table, whose reader must neither meet the new ones nor wait for the index while the save
    /// keeps it.
    void holdAll() { holdAll_ = true; }
    /// The caller holds the record's lock, and has read `before` under it. To be called by ascending number,
    /// and before the new records outgrow what the save holds.
    void change(RecordNumber number, std::string before, Record& after);
    void commit();

private:
    bool appends() const { return firstNew_ <= lastNew_; }
    /// With the memos so far on the disk: marks the index, and writes the changed records.
    void begin();
    /// The new records held, with the end mark after them, in one write, and the count in the next.
    void writeHeld();
    void takeBack();

    Table& table_;
    RecordFile& records_;
    HeaderLock headerLock_;
    Lock newRecordsLock_;
    MemoWriter memos_;
    const std::size_t heldAtMost_; ///< bytes of new records
    std::string appended_; ///< the new records not written yet, which reach the file only as they are counted
    RecordNumber firstNew_ = 1;
    RecordNumber firstHeld_ = 1;
    RecordNumber lastNew_ = 0;
    std::vector<Revision> revisions_;
    std::vector<Overwrite> overwrites_;
    std::optional<IndexUpdate> keys_;
    std::optional<SaveNote> note_;
    bool memosFinished_ = false;
    bool appendedWritten_ = false;
    bool mayBeCounted_ = false;
    bool begun_ = false;
    bool committed_ = false;
    bool holdAll_ = false;
};

} // namespace tables
