#pragma once

#include "platform/tables/storage/overwrite_note.hpp"
#include "platform/tables/storage/record_file.hpp"

namespace tables {

/// The openings of one table's files. Several objects may work through them in turn.
struct TableFiles {
    FileSystem& system;
    Path path;
    Sharing sharing = Sharing::Shared;
    Patience patience{};
    std::shared_ptr<File> table;
    std::shared_ptr<File> memos; ///< opened when first needed
    /// Whether a save of ours was cut off as it counted its new records; see `RecordFile`.
    std::function<bool()> saveDiedCounting;

    Path memoPath() const { return companionPath(path, ".fpt"); }
    Path indexPath() const { return companionPath(path, ".cdx"); }
    void openTable() { table = system.open(path, Access::Update, sharing); }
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
    MemoFile* memos() { return memos_ ? &*memos_ : nullptr; }
    bool writable() const;

    RecordView view(std::string_view bytes) { return {bytes, memos()}; }
    void scan(RecordNumber first, RecordNumber last, const Visitor& visit);
    /// See `OverwriteNote::mend`.
    void mendTornRecords();

private:
    TableFiles files_;
    RecordFile records_;
    std::optional<MemoFile> memos_;
};

} // namespace tables
