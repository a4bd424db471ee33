#include "platform/tables/table/save.hpp"

#include <algorithm>

namespace tables {
namespace {

/// Where the locks begin.
constexpr std::uint64_t largestTable = 0x77FFFFFF;

} // namespace

Save::Save(Table& table)
    : table_(table), records_(table.store().records()),
      memos_(table.store().memos(), table.store().files().patience) {
    table.requireWritable();
}

Save::~Save() {
    if (!memosFinished_)
        memos_.undo();
    if (appendedWritten_ && !mayBeCounted_)
        attempt([this] {
            const std::uint64_t end = table_.layout().offsetOf(firstNew_);
            records_.file().truncate(end);
            records_.file().write(end, {&endOfRecords, 1});
        });
}

bool Save::lockEnd() {
    headerLock_ = records_.lockHeader();
    if (!headerLock_)
        return false;
    // What a save of ours that died left is seen to first; then the count must agree with the records.
    table_.store().mendTornRecords();
    records_.cutPartialRecord();
    records_.judge();
    table_.requireWritable();
    lastNew_ = records_.checkedCount();
    // A header of the wrong length shifts every record; the new ones would not line up with the others.
    std::string record;
    if (lastNew_ != 0) {
        records_.read(1, record);
        records_.read(lastNew_, record);
    }
    firstNew_ = lastNew_ + 1;
    newRecordsLock_ = records_.lockNewRecords(firstNew_);
    return static_cast<bool>(newRecordsLock_);
}

RecordNumber Save::append(Record& record) {
    if (table_.layout().offsetOf(firstNew_) + appended_.size() + record.bytes.size() >= largestTable)
        throw Error("The file " + pathText(table_.store().path()) + " is full.");
    record.storeMemos(table_.layout(), memos_);
    appended_ += record.bytes;
    return ++lastNew_;
}

void Save::expect(RecordNumber records) {
    constexpr std::size_t mostAtOnce = std::size_t{128} << 20;
    appended_.reserve(
        std::min<std::size_t>(std::size_t{records} * table_.layout().recordLength() + 1, mostAtOnce));
}

void Save::change(RecordNumber number, std::string before, Record& after) {
    after.storeMemos(table_.layout(), memos_);
    if (after.bytes != before)
        revisions_.push_back({number, std::move(before), after.bytes});
}

void Save::commit() {
    if (!appends() && revisions_.empty())
        return;
    memos_.finish();
    memosFinished_ = true;

    std::vector<Overwrite> overwrites;
    overwrites.reserve(revisions_.size());
    for (const Revision& revision : revisions_)
        overwrites.push_back(
            Overwrite::between(table_.layout().offsetOf(revision.number), revision.before, revision.after));

    IndexUpdate keys(table_.index(), revisions_, firstNew_, lastNew_, appended_);
    const TableFiles& files = table_.store().files();
    const OverwriteNote note(files.system, files.path, records_.file(), overwrites,
                             appends() ? std::optional(Appending{firstNew_ - 1, lastNew_}) : std::nullopt,
                             table_.store().deadAppend(), files.patience);
    try {
        writeRecords(overwrites, keys);
    } catch (...) {
        attempt([&] { takeBack(overwrites); });
        keys.abandon();
        throw;
    }
    keys.end();
}

void Save::writeRecords(const std::vector<Overwrite>& overwrites, IndexUpdate& keys) {
    keys.begin();
    for (const Overwrite& overwrite : overwrites)
        records_.file().write(overwrite.offset, overwrite.after);
    if (appends()) {
        // Nothing may come between these two writes: until the second, a reader that counts by the file's
        // length sees records that ours do not.
        appended_ += endOfRecords;
        appendedWritten_ = mayBeCounted_ = true;
        records_.file().write(table_.layout().offsetOf(firstNew_), appended_);
        records_.writeCount(lastNew_);
    }
    keys.write();
    records_.file().flush();
}

void Save::takeBack(const std::vector<Overwrite>& overwrites) {
    if (mayBeCounted_) {
        records_.writeCount(firstNew_ - 1);
        mayBeCounted_ = false;
    }
    for (const Overwrite& overwrite : overwrites)
        records_.file().write(overwrite.offset, overwrite.before);
    records_.file().flush();
}

} // namespace tables
