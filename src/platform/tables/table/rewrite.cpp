#include "platform/tables/table/rewrite.hpp"

#include "platform/tables/files/whole_file.hpp"

#include <algorithm>

namespace tables {
namespace {

/// A table file written beside the one that it is to replace.
class DraftTable {
public:
    DraftTable(TableFiles& files, const Layout& layout)
        : files_(files), header_(layout.header()), draft_(files.system, files.path),
          out_(draft_.file(), header_.size()) {}

    void add(std::string_view record) {
        out_.write(record);
        ++count_;
    }

    void putInPlace() {
        out_.write({&endOfRecords, 1});
        out_.drain();
        header_.replace(1, 7, dateAndCount(count_));
        header_[Layout::flagsAt] &= ~Layout::indexFlag;
        draft_.file().write(0, header_);
        files_.table = draft_.putInPlace(files_.table.get());
    }

    /// A network drive may report a failure of a renaming that it has done.
    bool isSurelyNotInPlace() const {
        bool beside = false;
        return attempt([&] { beside = files_.system.exists(draft_.path()); }) && beside;
    }

private:
    TableFiles& files_;
    std::string header_;
    DraftFile draft_;
    BlockWriter out_;
    RecordNumber count_ = 0;
};

MemoFile openOrCreateMemos(TableFiles& files) {
    const Path path = files.memoPath();
    if (files.memos || files.system.exists(path))
        files.openMemos();
    else
        files.memos = files.system.open(path, Access::Create, Sharing::Exclusive);
    try {
        return {path, *files.memos};
    } catch (const Damaged&) { // so no table can have read it
        files.memos->truncate(0);
        MemoFile::initialise(*files.memos);
        return {path, *files.memos};
    }
}

void copyBytes(MemoFile& memos, std::uint64_t from, std::uint64_t to, std::uint64_t size) {
    std::string block;
    for (std::uint64_t done = 0; done < size; done += block.size()) {
        block.resize(std::min<std::uint64_t>(size - done, 1 << 20));
        if (memos.file().read(from + done, block) != block.size())
            throw Damaged(memos.path(), "it is cut short");
        memos.file().write(to + done, block);
    }
    memos.file().flush();
}

void lowerMemoPointers(TableFiles& files, std::uint64_t by) {
    Store store(files);
    DraftTable draft(files, store.layout());
    std::string bytes;
    store.records().scan(1, store.records().count(), [&](RecordNumber, std::string_view record) {
        bytes = record;
        for (const Column& column : store.layout().columns())
            if (const std::uint64_t block = column.pointsToMemo() ? memoPointer(column, bytes) : 0)
                setMemoPointer(column, bytes, block - by);
        draft.add(bytes);
    });
    draft.putInPlace();
    files.system.flushFolderOf(files.path);
}

/// Moves the blocks from `start` up to `end`, the only ones in use, to the front of the file.
void dropOldMemos(TableFiles& files, MemoFile& memos, std::uint64_t start, std::uint64_t end) {
    const std::uint64_t first = memos.firstBlock();
    const std::uint64_t blocks = end - start;
    if (blocks != 0) {
        if (first + blocks > start) // they would overwrite themselves, and the gain is small
            return;
        copyBytes(memos, start * memos.blockSize(), first * memos.blockSize(), blocks * memos.blockSize());
        lowerMemoPointers(files, start - first);
    }
    memos.setNextFree(first + blocks);
    memos.file().flush();
    memos.file().truncate((first + blocks) * memos.blockSize());
}

} // namespace

void rewriteTable(TableFiles& files, const Layout& layout,
                  const std::function<void(const RecordSink&)>& produce) {
    DraftTable draft(files, layout);
    std::optional<MemoFile> memos;
    if (layout.hasMemos())
        memos.emplace(openOrCreateMemos(files));
    MemoWriter writer(memos ? &*memos : nullptr, files.patience);
    try {
        produce([&](Record& record) {
            record.storeMemos(layout, writer);
            draft.add(record.bytes);
        });
        writer.finish();
        draft.putInPlace();
    } catch (...) {
        if (draft.isSurelyNotInPlace())
            writer.undo();
        throw;
    }

    // What the old table needs may go only once a power cut can no longer bring it back.
    if (!attempt([&] { files.system.flushFolderOf(files.path); }))
        return;
    attempt([&] { files.system.remove(files.indexPath()); });
    attempt([&] {
        if (memos) {
            dropOldMemos(files, *memos, writer.start(), writer.end());
        } else {
            files.memos.reset();
            files.system.remove(files.memoPath());
        }
    });
}

} // namespace tables
