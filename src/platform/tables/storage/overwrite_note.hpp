#pragma once

#include "platform/tables/files/lock.hpp"

#include <vector>

namespace tables {

/// Bytes of the table file that are about to change.
struct Overwrite {
    std::uint64_t offset = 0;
    std::string before;
    std::string after;

    /// The shortest stretch that makes one record of the other, which must differ from it.
    static Overwrite between(std::uint64_t offset, std::string_view before, std::string_view after);
};

/// The operating system writes page by page, so a writer that dies can leave a record that lies across two
/// pages half old and half new. While such records are written, a note beside the table holds both versions.
class OverwriteNote {
public:
    /// Writes no note when no overwrite can be torn.
    OverwriteNote(FileSystem& files, const Path& tablePath, File& table,
                  const std::vector<Overwrite>& overwrites, Patience patience);
    ~OverwriteNote();
    OverwriteNote(const OverwriteNote&) = delete;
    OverwriteNote& operator=(const OverwriteNote&) = delete;

    /// Finishes the torn records that a dead writer's note names. Any other record stays as it is, whatever
    /// the note says, for another program may have written it since.
    static void mend(FileSystem& files, const Path& tablePath, File& table);

private:
    FileSystem& files_;
    Path path_;
    std::unique_ptr<File> file_; ///< held exclusively, which tells a live writer from a dead one
};

} // namespace tables
