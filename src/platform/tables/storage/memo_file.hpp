#pragma once

#include "platform/tables/files/block_writer.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/lock.hpp"
#include "platform/tables/finding.hpp"
#include "platform/tables/record_number.hpp"

#include <functional>
#include <limits>
#include <optional>

namespace tables {

/// What a memo pointer of ten characters that hold no number points to: a block past any file's end.
constexpr std::uint64_t unreadablePointer = std::numeric_limits<std::uint64_t>::max();

struct Memo {
    std::string bytes;
    std::uint32_t kind = 1; ///< text

    bool operator==(const Memo&) const = default;
};

class MemoFile {
public:
    /// Throws `Damaged` when the file has no proper header.
    MemoFile(Path path, File& file);
    /// Finds the file damaged when it ends before its next free block, as no writer leaves it: that would
    /// have new memos follow a gap, and the part of the old ones that is missing read as blanks. So it is
    /// when a memo that a read of any opening in this program found damaged still is, read again wherever it
    /// lies within the file, however the file has changed since: new memos after the end would make one that
    /// runs past the end read whole.
    void judge(Patience patience);
    /// The first damage found, by `judge` or by a read, or nothing. It keeps the table from changes.
    const std::optional<Finding>& finding() const { return finding_; }
    /// Makes `file` a memo file without memos.
    static void initialise(File& file);

    /// Throws `Damaged`, and remembers it, when the memo is not whole: when it lies outside the file or at or
    /// past the next free block, or runs past the file's end, the next free block or the start of the memo
    /// after it. A memo at or past the next free block is first given a second, or the opening's patience if
    /// shorter, to come within it, as another program writes a record before its memo. Where the file is
    /// whole up to its next free block, such a memo is the damage of the record that points there, in the
    /// table file, and is told with its number but not remembered with the memo file's.
    Memo read(std::uint64_t block);

    /// Gives the memo pointers of every record from the first one named on to a visitor, and returns the
    /// count.
    using Pointers =
        std::function<RecordNumber(RecordNumber, const std::function<void(RecordNumber, std::uint64_t)>&)>;
    /// A ten-character pointer that holds no number is given as the largest block of all. `table` is the
    /// opening of the table file whose records they are.
    void learnPointersFrom(Pointers pointers, File& table) {
        pointers_ = std::move(pointers);
        table_ = &table;
    }
    /// Throws `Damaged`, and remembers it, when a record points at or past `next`, the next free block: a new
    /// memo would be written there, and the record would read it as its own. Under the lock of a writer that
    /// takes blocks, before each save's first new memo, over every record, unless the table file has not been
    /// written since a save of this program vouched for it.
    void requirePointersBefore(std::uint64_t next);
    /// Vouches, for every opening in this program, that no record points at or past `next` while the table
    /// file is not written again: for a save that has passed `requirePointersBefore` and written all its
    /// records, with the memo file's lock held since.
    void vouchPointersBefore(std::uint64_t next);
    /// Takes back the vouch of a save that failed after it, so that the next save looks at every record.
    void withdrawVouch();
    /// Forgets what any opening in this program found of the file, which is judged afresh from then on, as
    /// when it is about to be rewritten whole.
    static void forgetDamage(const Path& path);

    const Path& path() const { return path_; }
    File& file() { return file_; }
    std::uint64_t blockSize() const { return blockSize_; }
    std::uint64_t firstBlock() const;
    std::uint64_t blocksFor(std::uint64_t bytes) const { return (bytes + blockSize_ - 1) / blockSize_; }
    void setNextFree(std::uint64_t block);
    /// Throws `Damaged` when the next free block lies past the end of the file, beyond the last block's
    /// unfilled part. Read under the lock of a writer that takes blocks.
    std::uint64_t nextFree();

private:
    /// `grace` is how long a memo at or past the next free block is given to come within it.
    Memo read(std::uint64_t block, Patience grace);
    Damaged damaged(const std::string& what);
    /// Remembers it as the opening's finding, if it is the first.
    Damaged found(Damaged damage);
    /// The same for the memo at `block`, which every later opening of the file reads again while the file is
    /// the one in which it was found.
    Damaged damagedMemo(std::uint64_t block, const std::string& what);
    Damaged damagedMemo(std::uint64_t block, Damaged damage);
    /// The same for a record that points to `block`: damage in the table file, said with its mend.
    Damaged damagedRecord(std::optional<RecordNumber> record, std::uint64_t block);
    /// That damage, naming the record, when `block` holds no number or lies at or past the next free block of
    /// a file that is whole up to it; nothing when the memo file is the one at fault.
    std::optional<Damaged> pointedPastTheMemos(std::uint64_t block);
    void rereadDamagedMemos();
    bool lastMemoWhole(std::uint64_t next);
    /// Whether a memo that ends at `end`, in bytes, lies before the next free block, as far as can be told.
    bool endsBeforeNextFree(std::uint64_t end);

    Path path_;
    File& file_;
    std::uint64_t blockSize_ = 0;
    std::optional<Finding> finding_;
    Pointers pointers_;
    File* table_ = nullptr;
    std::uint64_t knownNextFree_ = 0; ///< the next free block when last read; it only grows
    Patience othersMemoGrace_{0};
};

/// Adds memos after the last one and never over an old one, so that a record points to whole memos whether it
/// is the old or the new. The file is locked from the first memo until `finish`.
class MemoWriter {
public:
    /// `memos` may be null for a table that has none.
    MemoWriter(MemoFile* memos, Patience patience) : memos_(memos), patience_(patience) {}

    /// Returns the memo's first block.
    std::uint64_t add(const Memo& memo);
    /// Afterwards the memos added so far are on the disk, and records may point to them. More may follow.
    void flush();
    /// The same, and the memo file is left to others.
    void finish();
    /// Leaves the memo file to others once every record of the save is written, after a `flush` with no memo
    /// added since: the table file is vouched for as pointing below the memos, so that the next save need not
    /// look at every record.
    void finishWithRecords();
    /// Takes back the vouch of `finishWithRecords`, for a save that failed after it.
    void withdrawVouch();
    /// Takes back what was added, as far as it can. After `finish`, only for a file that is held exclusively.
    void undo();

    /// The blocks added, from `start` up to `end`.
    std::uint64_t start() const { return start_; }
    std::uint64_t end() const { return end_; }

private:
    void begin();

    MemoFile* memos_;
    Patience patience_;
    Lock headerLock_;
    Lock farLock_;
    bool vouched_ = false;
    std::optional<BlockWriter> out_;
    std::uint64_t formerSize_ = 0;
    std::uint64_t start_ = 0;
    std::uint64_t end_ = 0;
};

} // namespace tables
