#include "platform/tables/table/save.hpp"

namespace tables {
namespace {

/// Where the locks begin.
constexpr std::uint64_t largestTable = 0x77FFFFFF;

} // namespace

Save::Save(Table& table)
    : table_(table), records_(table.store().records()),
      memos_(table.store().memos(), table.store().files().patience), appended_(records_.file(), 0) {
    table.requireWritable();
}

Save::~Save() {
    if (!memosFinished_)
        memos_.undo();
    if (appends() && !mayBeCounted_)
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
    lastNew_ = records_.checkedCount();
    firstNew_ = lastNew_ + 1;
    newRecordsLock_ = records_.lockNewRecords(firstNew_);
    appended_.moveTo(table_.layout().offsetOf(firstNew_));
    return static_cast<bool>(newRecordsLock_);
}

RecordNumber Save::append(Record& record) {
    if (appended_.offset() + record.bytes.size() >= largestTable)
        throw Error("The file " + pathText(table_.store().path()) + " is full.");
    record.storeMemos(table_.layout(), memos_);
    std::string_view bytes = record.bytes;
    // Some readers go by the end mark and not by the count, so it stays until the records are counted. It
    // reads as "not deleted", which the keys are made from.
    if (++lastNew_ == firstNew_) {
        firstByte_ = bytes.front();
        appended_.write({firstByte_ == deletedMark ? &deletedMark : &endOfRecords, 1});
        bytes.remove_prefix(1);
    }
    appended_.write(bytes);
    return lastNew_;
}

void Save::change(RecordNumber number, std::string before, Record& after) {
    after.storeMemos(table_.layout(), memos_);
    if (after.bytes != before)
        revisions_.push_back({number, std::move(before), after.bytes});
}

void Save::commit() {
    if (!appends() && revisions_.empty())
        return;
    if (appends()) {
        appended_.write({&endOfRecords, 1});
        appended_.drain();
        records_.file().flush();
    }
    memos_.finish();
    memosFinished_ = true;

    std::vector<Overwrite> overwrites;
    overwrites.reserve(revisions_.size());
    for (const Revision& revision : revisions_)
        overwrites.push_back(
            Overwrite::between(table_.layout().offsetOf(revision.number), revision.before, revision.after));

    IndexUpdate keys(table_.index(), revisions_, firstNew_, lastNew_);
    const TableFiles& files = table_.store().files();
    const OverwriteNote note(files.system, files.path, records_.file(), overwrites, files.patience);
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
    keys.write();
    if (appends()) {
        mayBeCounted_ = true;
        records_.file().write(table_.layout().offsetOf(firstNew_), {&firstByte_, 1});
        records_.writeCount(lastNew_);
    }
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
