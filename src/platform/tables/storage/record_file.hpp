#pragma once

#include "platform/tables/files/lock.hpp"
#include "platform/tables/finding.hpp"
#include "platform/tables/record_number.hpp"
#include "platform/tables/storage/record.hpp"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace tables {

constexpr char endOfRecords = 0x1A;

class RecordFile;

/// The header lock of one opening of a table, which whoever appends holds. Taken again through the same
/// opening, as by a repair within a save, it is already held, and is kept until the first holder lets go.
class HeaderLock {
public:
    HeaderLock() = default;
    HeaderLock(HeaderLock&& other) noexcept;
    HeaderLock& operator=(HeaderLock&& other) noexcept;
    ~HeaderLock();

    explicit operator bool() const { return records_ != nullptr; }

private:
    friend class RecordFile;
    HeaderLock(RecordFile& records, Lock lock) : records_(&records), lock_(std::move(lock)) {}

    RecordFile* records_ = nullptr;
    Lock lock_; ///< empty for a holder within another
};

/// The table file proper: its header, its records and its locks. It keeps no record in memory.
class RecordFile {
public:
    using Visitor = std::function<void(RecordNumber, std::string_view)>;

    /// Throws `Damaged` unless the file holds a proper header. The records are judged by `judge`. `sharing`
    /// is that of the opening of `file`.
    RecordFile(const Path& path, File& file, Patience patience, Sharing sharing = Sharing::Shared);

    const Layout& layout() const { return layout_; }
    File& file() { return file_; }

    /// Read afresh; no more than the whole records that the file held when it was judged short of its count.
    RecordNumber count();
    /// The same, having made sure that the file is that long.
    RecordNumber checkedCount();
    bool has(RecordNumber record) { return record != 0 && (record <= lastCount_ || record <= count()); }
    void writeCount(RecordNumber count);
    /// The records that the file holds whole, whatever its count.
    RecordNumber wholeRecords();
    /// What lies past the counted records.
    struct PastCount {
        RecordNumber records = 0; ///< whole records that begin as records do, one after another
        /// Bytes of zeros after those, to the end of the file but for its end mark: what a power cut leaves
        /// where the file was lengthened and its bytes never written.
        std::uint64_t zeros = 0;
        /// The first record after those that does not begin as one, unless only zeros follow them.
        std::optional<RecordNumber> damaged;
    };
    PastCount pastCount();

    /// Compares the count with the whole records that the file holds, waiting for a writer of any program
    /// that is between the two. When they disagree, this is damage: the records are read as far as they go,
    /// and `countFinding` says what is wrong until the table is indexed again. A writer that holds the header
    /// lock longer than the wait leaves no verdict: the counted records are read, and `count` judges again
    /// until the lock is free.
    void judge();
    /// Nothing unless the count and the file's length disagree.
    const std::optional<Finding>& countFinding() const { return countFinding_; }
    /// Whether the record lies between the count and the last whole record, which disagreed when judged:
    /// neither of the two can be trusted about it, so it is left out of sight.
    bool miscounted(RecordNumber record) const {
        return record > miscounted_.first && record <= miscounted_.second;
    }
    /// Has every read show these bytes at this offset: a record that a dead writer left torn, finished in
    /// memory alone. Before any read.
    void finish(std::uint64_t offset, std::string_view bytes) { finished_.emplace_back(offset, bytes); }
    /// Nothing unless a read has met a record that is damaged in itself: one that begins with neither a blank
    /// nor a deletion mark, or is torn, with zero bytes in a field of text, number or date, as a write cut
    /// short leaves it. Such a record is read as it is, and the others are not kept from changes. A record
    /// that another opening in the program met is read again, and told for as long as it is damaged.
    std::optional<Finding> recordFinding() const;
    /// Throws `Damaged`, naming the record, when these bytes of it are damaged in themselves: nothing is
    /// changed into such a record, which only a copy of the file can mend.
    void requireSound(RecordNumber record, std::string_view bytes) const;
    /// Throws `Damaged`, with what mends it, unless `first` is what a record begins with: for what lies past
    /// the count, which nothing here can read back.
    void requireMark(RecordNumber record, char first) const;
    /// Remembers the record if these bytes of it are damaged in themselves. A read does this only for a
    /// deletion flag, which spares it a look at every byte; what rests on the fields looks at them too.
    void inspect(RecordNumber record, std::string_view bytes) const { note(record, bytes); }
    /// Throws `Damaged` once a read has met a record damaged in itself.
    void requireNoDamagedRecord() const;
    /// Whether these bytes of the record are damaged in themselves; remembers it as `inspect` does.
    bool damagedInItself(RecordNumber record, std::string_view bytes) const {
        if (soundAtFirstSight(bytes))
            return false;
        std::optional<std::string> damage = damageOf(record, bytes);
        const bool damaged = damage.has_value();
        if (!damageMet_)
            remember(record, std::move(damage));
        return damaged;
    }

    void read(RecordNumber record, std::string& bytes);
    /// Passes over these records in large reads.
    void scan(RecordNumber first, RecordNumber last, const Visitor& visit);
    /// Reads these records in one call.
    void readSpan(RecordNumber first, RecordNumber last, std::string& bytes);

    /// Waits as long as writers do, unless told otherwise.
    [[nodiscard]] HeaderLock lockHeader();
    [[nodiscard]] HeaderLock lockHeader(Patience patience);
    /// Cuts off what follows the last whole record when that is part of one, and leaves the end mark after
    /// the counted records, when they are the whole records; a table that they disagree on is left to a
    /// repair. Only under the header lock, which a living writer of any program holds while it appends.
    void cutPartialRecord();
    /// Cuts the file after this many records and leaves the end mark, without a flush. Only under the
    /// header lock.
    void cutAfter(RecordNumber records);
    /// After a save of ours that died appending the records from `counted` + 1 to `appended`: cuts them off
    /// when they were not counted yet, or when their count reached the disk before all of them. Does nothing
    /// to a file that has been written since. Only under the header lock.
    void finishDeadAppend(RecordNumber counted, RecordNumber appended);
    /// Gives the count of every whole record, and cuts off a partial one: the repair of a count that is
    /// wrong. Throws `Damaged`, and changes nothing, when one that it would count does not begin as a record.
    /// Only for a table that nobody else has open.
    void countEveryWholeRecord();
    [[nodiscard]] Lock lockRecord(RecordNumber record);
    /// The bytes that `lockRecord` locks.
    ByteRange lockRangeOf(RecordNumber record) const { return {lockByteOf(record)}; }
    /// The bytes that hold the locks of the records from `first` to `last`, and no other lock but the
    /// table's.
    ByteRange lockRangeOf(RecordNumber first, RecordNumber last) const {
        const std::uint64_t low = std::min(lockByteOf(first), lockByteOf(last));
        return {low, std::max(lockByteOf(first), lockByteOf(last)) - low + 1};
    }
    /// The records that are yet to be appended, from `first` on.
    [[nodiscard]] Lock lockNewRecords(RecordNumber first);
    /// Every record at once. Does not wait.
    [[nodiscard]] Lock lockTable();

private:
    friend class HeaderLock;

    bool holds(RecordNumber count);
    void judge(Patience patience);
    /// As the header has it.
    RecordNumber headerCount();
    /// Whether the file holds exactly the counted records whole, with or without part of one more.
    bool agrees();
    /// Cuts the file after this many records, gives it that count, and flushes.
    void recount(RecordNumber records);
    void readExactly(std::uint64_t offset, std::span<char> into);
    /// What damages the record in itself, if anything does.
    std::optional<std::string> damageOf(RecordNumber record, std::string_view bytes) const;
    /// Remembers the first record met that is damaged in itself, for every opening of the table in the
    /// program.
    void note(RecordNumber record, std::string_view bytes) const {
        if (!damageMet_ && !soundAtFirstSight(bytes))
            remember(record, damageOf(record, bytes));
    }
    void remember(RecordNumber record, std::optional<std::string> damage) const;
    /// `note` for a pass over many records, which looks at the deletion flag alone.
    void noteFlag(RecordNumber record, std::string_view bytes) const {
        if (bytes.front() != ' ' && bytes.front() != deletedMark)
            note(record, bytes);
    }
    /// What most records are: begun as one, with no zero byte at all.
    bool soundAtFirstSight(std::string_view bytes) const {
        return (bytes.front() == ' ' || bytes.front() == deletedMark) &&
               std::memchr(bytes.data(), 0, bytes.size()) == nullptr;
    }
    ByteRange headerLockByte() const;
    /// For what only one writer at a time may do: this opening holds the header lock, or nobody else has the
    /// table open.
    void assertAlone() const;
    std::uint64_t lockByteOf(RecordNumber record) const;

    File& file_;
    Layout layout_;
    Patience patience_;
    Sharing sharing_;
    RecordNumber lastCount_ = 0;
    std::optional<RecordNumber> shortOf_; ///< the whole records, when they were fewer than the count
    /// Whether a writer kept the records from being judged; they are judged again at every `count`.
    bool unsettled_ = false;
    std::pair<RecordNumber, RecordNumber> miscounted_; ///< the lower and the higher of the two
    std::optional<Finding> countFinding_;
    std::vector<std::pair<std::uint64_t, std::string>> finished_;
    /// What damages the first record that a read met damaged in itself.
    mutable std::optional<std::string> damageMet_;
    /// The fields of text, numbers and dates, by offset and width, in which no writer leaves a zero byte.
    std::vector<std::pair<std::size_t, std::size_t>> textFields_;
    bool headerHeld_ = false;
};

} // namespace tables
