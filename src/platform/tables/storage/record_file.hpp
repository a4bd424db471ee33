#pragma once

#include "platform/tables/files/lock.hpp"
#include "platform/tables/record_number.hpp"
#include "platform/tables/storage/record.hpp"

namespace tables {

constexpr char endOfRecords = 0x1A;

/// The table file proper: its header, its records and its locks. It keeps no record in memory.
class RecordFile {
public:
    using Visitor = std::function<void(RecordNumber, std::string_view)>;

    /// Throws `Damaged` unless the file holds a header and all the records that it counts.
    RecordFile(const Path& path, File& file, Patience patience);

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

    [[nodiscard]] Lock lockHeader();
    [[nodiscard]] Lock lockRecord(RecordNumber record);
    /// The records that are yet to be appended, from `first` on.
    [[nodiscard]] Lock lockNewRecords(RecordNumber first);
    /// Every record at once. Does not wait.
    [[nodiscard]] Lock lockTable();

private:
    bool holds(RecordNumber count);
    void readExactly(std::uint64_t offset, std::span<char> into);
    ByteRange headerLockByte() const;
    std::uint64_t lockByteOf(RecordNumber record) const;

    File& file_;
    Layout layout_;
    Patience patience_;
    RecordNumber lastCount_ = 0;
};

} // namespace tables
