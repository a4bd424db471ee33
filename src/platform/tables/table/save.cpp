#include "platform/tables/table/save.hpp"

#include <algorithm>

namespace tables {
namespace {

/// Where the locks begin.
constexpr std::uint64_t largestTable = 0x77FFFFFF;

} // namespace

Save::Save(Table& table)
    : table_(table), records_(table.store().records()),
      memos_(table.store().memos(), table.store().files().patience),
      heldAtMost_(table.store().files().holding.newRecords) {
    table.requireWritable();
}

// Taken back in the order of the save: the new records, the changed records, the memos.
Save::~Save() {
    if (begun_ && !committed_) {
        // Taking back writes the table, which changes its stamp; the vouch goes too, should that write fail.
        memos_.withdrawVouch();
        attempt([this] { takeBack(); });
        keys_->abandon();
    }
    note_.reset();
    if (appendedWritten_ && !mayBeCounted_)
        attempt([this] { records_.cutAfter(firstNew_ - 1); });
    if (!memosFinished_)
        memos_.undo();
}

bool Save::lockEnd() {
    headerLock_ = records_.lockHeader();
    if (!headerLock_)
        return false;
    // What a save of ours that died left is seen to first; then the count must agree with the records.
    table_.store().recover();
    table_.requireWritable();
    lastNew_ = records_.checkedCount();
    // A header of the wrong length shifts every record; the new ones would not line up with the others.
    std::string record;
    if (lastNew_ != 0) {
        records_.read(1, record);
        records_.read(lastNew_, record);
    }
    firstNew_ = firstHeld_ = lastNew_ + 1;
    newRecordsLock_ = records_.lockNewRecords(firstNew_);
    return static_cast<bool>(newRecordsLock_);
}

RecordNumber Save::append(Record& record) {
    const std::size_t length = record.bytes.size();
    if (table_.layout().offsetOf(lastNew_ + std::uint64_t{1}) + length >= largestTable)
        throw Error("The file " + pathText(table_.store().path()) + " is full.");
    // One byte stays free for the end mark.
    if (appended_.size() + length >= heldAtMost_ && !appended_.empty() && !holdAll_) {
        memos_.flush();
        if (!begun_)
            begin();
        else
            keys_->more(lastNew_);
        writeHeld();
    }
    record.storeMemos(table_.layout(), memos_);
    const std::size_t needed = appended_.size() + length + 1;
    if (needed > appended_.capacity())
        appended_.reserve(holdAll_ ? std::max(2 * appended_.capacity(), needed)
                                   : std::min(std::max(2 * appended_.capacity(), needed), heldAtMost_));
    appended_ += record.bytes;
    return ++lastNew_;
}

void Save::expect(RecordNumber records) {
    appended_.reserve(std::min(std::size_t{records} * table_.layout().recordLength() + 1, heldAtMost_));
}

void Save::change(RecordNumber number, std::string before, Record& after) {
    if (begun_)
        throw std::logic_error("A save's changes come before its new records.");
    records_.requireSound(number, before);
    after.storeMemos(table_.layout(), memos_);
    if (after.bytes != before)
        revisions_.push_back({number, std::move(before), after.bytes});
}

void Save::begin() {
    overwrites_.reserve(revisions_.size());
    for (const Revision& revision : revisions_)
        overwrites_.push_back(
            Overwrite::between(table_.layout().offsetOf(revision.number), revision.before, revision.after));
    keys_.emplace(table_.index(), revisions_, firstNew_, lastNew_, appended_);
    const TableFiles& files = table_.store().files();
    note_.emplace(files.system, files.path, records_.file(), overwrites_,
                  appends() ? std::optional(Appending{firstNew_ - 1, lastNew_}) : std::nullopt,
                  table_.store().deadAppend(), files.patience);
    begun_ = true;
    keys_->begin();
    for (const Overwrite& overwrite : overwrites_)
        records_.file().write(overwrite.offset, overwrite.after);
}

void Save::writeHeld() {
    if (firstHeld_ > lastNew_)
        return;
    // The note names the part that is about to be counted, which a death from here on would leave uncounted;
    // the parts before it are on the disk by then, count and all, or a power cut could leave a count that
    // the note no longer names.
    if (firstHeld_ != firstNew_) {
        records_.file().flush();
        note_->appending({firstHeld_ - 1, lastNew_});
    }
    // Only the flush comes between these two writes: until the second, a reader that counts by the file's
    // length sees records that ours do not; and the count reaches the disk only after every record it takes
    // in.
    appended_ += endOfRecords;
    appendedWritten_ = mayBeCounted_ = true;
    records_.file().write(table_.layout().offsetOf(firstHeld_), appended_);
    records_.file().flush();
    records_.writeCount(lastNew_);
    appended_.clear();
    firstHeld_ = lastNew_ + 1;
}

void Save::commit() {
    if (!appends() && revisions_.empty())
        return;
    // The memo file's lock is kept until every record is written, which lets the save vouch for them; it is
    // let go then, before the keys, so that no other program waits for it through the index.
    memos_.flush();
    memosFinished_ = true;
    if (!begun_)
        begin();
    else
        keys_->more(lastNew_);
    writeHeld();
    memos_.finishWithRecords();
    std::string().swap(appended_); // its room, for the keys
    keys_->write();
    records_.file().flush();
    committed_ = true;
    note_.reset();
    keys_->end();
}

void Save::takeBack() {
    if (mayBeCounted_) {
        // The records that no count takes in go first, and the note then names the parts that were counted
        // as this save's: a death from here on leaves those parts or none, and records past the count only
        // between the next two writes.
        attempt([this] {
            const RecordNumber counted = records_.count();
            records_.cutAfter(counted);
            records_.file().flush();
            note_->appending({firstNew_ - 1, counted});
        });
        records_.writeCount(firstNew_ - 1);
        mayBeCounted_ = false;
        records_.cutAfter(firstNew_ - 1);
    }
    for (const Overwrite& overwrite : overwrites_)
        records_.file().write(overwrite.offset, overwrite.before);
    records_.file().flush();
}

} // namespace tables
