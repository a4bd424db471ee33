#pragma once

#include "platform/tables/files/file_system.hpp"

#include <memory>
#include <vector>

namespace tables {

/// A file of a pass's own in a temporary folder, never the data folder, for the records shown that it cannot
/// hold: they are written as they overflow, and read back a slice of the rows at a time. The file is made
/// afresh under a name of its own, which no other file or link may have, and its name is removed at once:
/// the file lasts while it is open, however the pass or the process ends. Where the name cannot be removed
/// at once it is tried again when this goes.
class OverflowFile {
public:
    /// In `folder`, or in the system's temporary folder when it is empty. Null when it cannot be made there.
    static std::unique_ptr<OverflowFile> make(FileSystem& files, const Path& folder);
    OverflowFile(FileSystem& files, Path path, std::unique_ptr<File> file);
    OverflowFile(const OverflowFile&) = delete;
    OverflowFile& operator=(const OverflowFile&) = delete;
    ~OverflowFile();

    /// Where the next bytes written go.
    std::uint64_t end() const { return end_; }
    void write(std::string_view bytes);
    void write(std::span<const std::string_view> pieces);
    void read(std::uint64_t offset, std::span<char> into);
    void read(std::uint64_t offset, std::span<const std::span<char>> into);
    /// The next bytes written go to the start again.
    void rewind() { end_ = 0; }

private:
    FileSystem& files_;
    Path path_;
    std::unique_ptr<File> file_;
    bool removed_;
    std::uint64_t end_ = 0;
};

} // namespace tables
