#pragma once

#include "platform/tables/files/lock.hpp"
#include "platform/tables/record_number.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace tables {

/// Bytes of the table file that are about to change.
struct Overwrite {
    std::uint64_t offset = 0;
    std::string before;
    std::string after;

    /// The bytes from the first that differs to the last that differs, which make one record of the other;
    /// the two must differ.
    static Overwrite between(std::uint64_t offset, std::string_view before, std::string_view after);
};

/// The records from `counted` + 1 to `appended` that a save is about to add.
struct Appending {
    RecordNumber counted = 0;
    RecordNumber appended = 0;
};

/// Sees to the records of a save that died appending, under the header lock; false when it cannot have that
/// lock now, and the note stays for whoever comes next.
using DeadAppend = std::function<bool(const Appending&)>;

/// The bytes at this offset of a table that cannot be written, as the record is once finished.
using FinishedRecord = std::function<void(std::uint64_t offset, std::string_view bytes)>;

/// A note beside the table, for as long as a save writes records, of what its death would leave unfinished:
///
/// - The operating system writes page by page, so a writer that dies can leave a record that lies across two
///   pages half old and half new. The note holds both versions of such records.
/// - A save that appends may die between its records and their count, or a power cut may keep the count
///   without all of the records. The note says which records it adds, so that they alone are cut off, or
///   the count lowered to those that are whole. Without the note nothing past the count is ours to cut.
class SaveNote {
public:
    /// Writes no note when no overwrite can be torn and nothing is appended.
    SaveNote(FileSystem& files, const Path& tablePath, File& table, const std::vector<Overwrite>& overwrites,
             std::optional<Appending> appending, const DeadAppend& deadAppend, Patience patience);
    ~SaveNote();
    SaveNote(const SaveNote&) = delete;
    /// For a save that appends in parts: names the next part, before any of it is written. The note was
    /// made with the first part.
    void appending(const Appending& part);
    SaveNote& operator=(const SaveNote&) = delete;

    /// Finishes the torn records that a dead writer's note names, and has `deadAppend` see to what it was
    /// appending. Any other record stays as it is, whatever the note says, for another program may have
    /// written it since. A table that cannot be written, as in an opening for reading only, is left as it
    /// is, with the note: each record that would be finished goes to `finished` instead.
    static void mend(FileSystem& files, const Path& tablePath, File& table, const DeadAppend& deadAppend,
                     const FinishedRecord& finished);

private:
    FileSystem& files_;
    Path path_;
    std::unique_ptr<File> file_; ///< held exclusively, which tells a live writer from a dead one
};

} // namespace tables
