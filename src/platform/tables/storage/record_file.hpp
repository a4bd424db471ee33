#pragma once

#include "platform/tables/files/lock.hpp"
#include "platform/tables/record_number.hpp"
#include "platform/tables/storage/record.hpp"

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

    /// Throws `Damaged` unless the file holds a header and all the records that it counts. A file that is
    /// shorter than its count, after a save of ours that `diedCounting` says was cut off by a power cut as it
    /// counted its new records, is given the count of its whole records instead.
    RecordFile(const Path& path, File& file, Patience patience,
               const std::function<bool()>& diedCounting = {});

    const Layout& layout() const { return layout_; }
    File& file() { return file_; }

    /// Read afresh.
    RecordNumber count();
    /// The same, having made sure that the file is that long.
    RecordNumber checkedCount();
    bool has(RecordNumber record) { return record != 0 && (record <= lastCount_ || record <= count()); }
    void writeCount(RecordNumber count);

    void read(RecordNumber record, std::string& bytes);
    /// Passes over these records in large reads.
    void scan(RecordNumber first, RecordNumber last, const Visitor& visit);
    /// Reads these records in one call.
    void readSpan(RecordNumber first, RecordNumber last, std::string& bytes);

    /// Waits as long as writers do, unless told otherwise.
    [[nodiscard]] HeaderLock lockHeader();
    [[nodiscard]] HeaderLock lockHeader(Patience patience);
    /// Cuts off what lies past the counted records: records, whole or in part, of a writer that died
    /// between writing them and counting them. Then the file ends with the end mark. Only under the header
    /// lock, which a living writer of any program holds while its records are not counted yet.
    void cutLeftovers();
    /// Lowers the count to the whole records that the file holds. Only under the header lock.
    void countWholeRecords();
    [[nodiscard]] Lock lockRecord(RecordNumber record);
    /// The records that are yet to be appended, from `first` on.
    [[nodiscard]] Lock lockNewRecords(RecordNumber first);
    /// Every record at once. Does not wait.
    [[nodiscard]] Lock lockTable();

private:
    friend class HeaderLock;

    bool holds(RecordNumber count);
    void readExactly(std::uint64_t offset, std::span<char> into);
    /// Throws `Damaged` unless `first` is what a record begins with.
    void requireMark(char first) const;
    ByteRange headerLockByte() const;
    std::uint64_t lockByteOf(RecordNumber record) const;

    File& file_;
    Layout layout_;
    Patience patience_;
    RecordNumber lastCount_ = 0;
    bool headerHeld_ = false;
};

} // namespace tables
