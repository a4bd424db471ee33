/*
 * Opens a table's record file and, where the layout has memos, its memo file, then brings both to
 * a state that can be read. Opening finishes what a dead save left before the record count is
 * judged, and `recover` repeats that sequence with a cut of any partial record. The mending calls
 * back into the store through `deadAppend`, which decides under the header lock what becomes of
 * appended records. Questions about other openings' locks go through a separate opening, made at
 * the first question.
 */
#include "platform/tables/storage/store.hpp"

#include "platform/tables/index/mark.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace tables {
namespace {

const TableFiles& withTableOpen(TableFiles& files) {
    if (!files.table)
        files.openTable();
    return files;
}

} // namespace

void TableFiles::openMemos() {
    if (!memos)
        memos = system.open(memoPath(), access, sharing);
}

// `files_` is a copy, so the table is opened in the caller's `files` first and both then share
// that opening.
Store::Store(TableFiles& files)
    : files_(withTableOpen(files)), records_(files_.path, *files_.table, files_.patience, files_.sharing) {
    if (layout().hasMemos()) {
        files.openMemos();
        // The copy in `files_` was made before the memo file was opened, so it has to be given the
        // opening here.
        files_.memos = files.memos;
        memos_.emplace(files_.memoPath(), *files_.memos);
        std::vector<Column> pointing;
        std::ranges::copy_if(layout().columns(), std::back_inserter(pointing), &Column::pointsToMemo);
        memos_->learnPointersFrom(
            [this, pointing = std::move(pointing)](
                RecordNumber from, const std::function<void(RecordNumber, std::uint64_t)>& visit) {
                // Taken once before the scan, so that the number returned is exactly the last
                // record visited.
                const RecordNumber count = records_.checkedCount();
                records_.scan(from, count, [&](RecordNumber record, std::string_view bytes) {
                    for (const Column& column : pointing)
                        if (const std::uint64_t block = memoPointer(column, bytes); block != 0)
                            visit(record, block);
                });
                return count;
            },
            *files_.table);
        memos_->judge(files_.patience);
    }
    // Mending comes before judging, because it may change the records and the count that are
    // judged.
    mendTornRecords();
    records_.judge();
}

bool Store::writable() const {
    return files_.table->writable() && (!files_.memos || files_.memos->writable());
}

void Store::scan(RecordNumber first, RecordNumber last, const Visitor& visit) {
    records_.scan(first, last,
                  [&](RecordNumber record, std::string_view bytes) { visit(record, view(bytes)); });
}

void Store::mendTornRecords() {
    SaveNote::mend(files_.system, files_.path, *files_.table, deadAppend(),
                   [this](std::uint64_t offset, std::string_view bytes) { records_.finish(offset, bytes); });
}

// A writer that is appending now holds the header lock, and sees to the end of the file itself.
void Store::recoverForWriting() {
    if (const HeaderLock header = records_.lockHeader(Patience(0)))
        attempt([&] { records_.cutPartialRecord(); });
}

void Store::recover() {
    mendTornRecords();
    records_.cutPartialRecord();
    records_.judge();
}

bool Store::heldElsewhere(RecordNumber record) {
    if (files_.sharing == Sharing::Exclusive || record == 0)
        return false;
    return lockProbe().lockedElsewhere(records_.lockRangeOf(record));
}

bool Store::anyHeldElsewhere(RecordNumber count, std::span<const RecordNumber> own) {
    if (files_.sharing == Sharing::Exclusive || count == 0)
        return false;
    // With `count` 10 and `own` {7, 3, 3}, the runs asked about are 1 to 2, 4 to 6 and 8 to 10;
    // the second 3 is below `first`, by then 4, and is passed over.
    std::vector<RecordNumber> skipped(own.begin(), own.end());
    std::ranges::sort(skipped);
    RecordNumber first = 1;
    for (const RecordNumber record : skipped) {
        if (record < first || record > count)
            continue;
        if (record > first && lockProbe().lockedElsewhere(records_.lockRangeOf(first, record - 1)))
            return true;
        first = record + 1;
    }
    return first <= count && lockProbe().lockedElsewhere(records_.lockRangeOf(first, count));
}

File& Store::lockProbe() {
    if (!lockProbe_)
        lockProbe_ = files_.system.open(files_.path, Access::Read, Sharing::Shared);
    return *lockProbe_;
}

// Records past the count that another program has keyed since are its own, written since: an index that lost
// the mark of the dead save has been written by somebody else.
DeadAppend Store::deadAppend() {
    return [this](const Appending& appending) {
        const HeaderLock header = records_.lockHeader(Patience(0));
        if (!header)
            return false;
        const Path index = files_.indexPath();
        // When an index is announced and present but lacks the mark, the records stay, yet the
        // result is still true, so `SaveNote::mend` removes the note.
        if (!layout().announcesIndex() || !files_.system.exists(index) || carriesMark(files_.system, index))
            records_.finishDeadAppend(appending.counted, appending.appended);
        return true;
    };
}

} // namespace tables
