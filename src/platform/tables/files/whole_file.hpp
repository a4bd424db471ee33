#pragma once

#include "platform/tables/files/file_system.hpp"

namespace tables {

std::string readWholeFile(const Path& file, FileSystem* files = nullptr);

/// Writes or replaces the file, whole or not at all.
void writeWholeFile(const Path& file, std::string_view bytes, FileSystem* files = nullptr);

/// A file written beside the one that it is to become, and held exclusively. Removed unless it is put in
/// place.
class DraftFile {
public:
    DraftFile(FileSystem& files, const Path& target);
    ~DraftFile();
    DraftFile(const DraftFile&) = delete;
    DraftFile& operator=(const DraftFile&) = delete;

    const Path& path() const { return path_; }
    File& file() { return *file_; }

    /// Flushes the draft, renames it over the target and hands it over, still held. `replaced` is the
    /// caller's own opening of the target. The new name is on the disk only after `flushFolderOf`.
    std::unique_ptr<File> putInPlace(File* replaced = nullptr);

private:
    FileSystem& files_;
    Path target_;
    Path path_;
    std::unique_ptr<File> file_;
};

} // namespace tables
