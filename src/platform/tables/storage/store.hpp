#pragma once

#include "platform/tables/holding.hpp"
#include "platform/tables/storage/record_file.hpp"
#include "platform/tables/storage/save_note.hpp"

#include <span>

namespace tables {

/// The openings of one table's files. Several objects may work through them in turn.
struct TableFiles {
    FileSystem& system;
    Path path;
    Sharing sharing = Sharing::Shared;
    Patience patience{};
    Access access = Access::Update; ///< `Read` for an opening that must write nothing
    std::shared_ptr<File> table;
    std::shared_ptr<File> memos; ///< opened when first needed
    Holding holding{};

    Path memoPath() const { return companionPath(path, ".fpt"); }
    Path indexPath() const { return companionPath(path, ".cdx"); }
    void openTable() { table = system.open(path, access, sharing); }
    void openMemos();
};

/// A table's records with their memos: the truth from which its index can be rebuilt.
class Store {
public:
    using Visitor = std::function<void(RecordNumber, const RecordView&)>;

    /// Opens those of `files` that it needs and that are not open yet.
    explicit Store(TableFiles& files);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const TableFiles& files() const { return files_; }
    const Path& path() const { return files_.path; }
    const Layout& layout() const { return records_.layout(); }
    RecordFile& records() { return records_; }
    const RecordFile& records() const { return records_; }
    MemoFile* memos() { return memos_ ? &*memos_ : nullptr; }
    const MemoFile* memos() const { return memos_ ? &*memos_ : nullptr; }
    bool writable() const;

    RecordView view(std::string_view bytes) { return {bytes, memos()}; }
    void scan(RecordNumber first, RecordNumber last, const Visitor& visit);
    /// Finishes what a save of ours that died left: see `SaveNote::mend`.
    void mendTornRecords();
    /// The recovery of an opening for writing, past what every opening does (finishing what a save of ours
    /// that died left): cuts off part of a record after the last whole one, unless a writer is appending now.
    void recoverForWriting();
    /// The recovery under the header lock, before an append or a repair: finishes what a save of ours that
    /// died left, cuts off part of a record after the last whole one, and judges the count afresh.
    void recover();
    /// Sees to the records of a save of ours that died appending; see `RecordFile::finishDeadAppend`.
    DeadAppend deadAppend();
    /// Whether another opening, of this program or another, holds the record's lock: a writer between
    /// writing the record and its keys holds it throughout. Never of a table opened exclusively.
    bool heldElsewhere(RecordNumber record);
    /// Whether another opening holds the lock of any record from 1 to `count` but those of `own`, asked in
    /// one call for each run of records between them.
    bool anyHeldElsewhere(RecordNumber count, std::span<const RecordNumber> own);

private:
    TableFiles files_;
    /// A second opening of the table file, whose locks tell those of every other opening.
    File& lockProbe();

    std::unique_ptr<File> lockProbe_;
    RecordFile records_;
    std::optional<MemoFile> memos_;
};

} // namespace tables
