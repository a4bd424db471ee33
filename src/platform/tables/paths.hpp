#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tables {

using Path = std::filesystem::path;

/// The file or folder that a setting or a typed name means on this system. Backslashes separate, letter
/// case does not count where a match exists, blanks around the name are dropped, and off Windows the drive
/// X is the folder `drive_x` under the current folder. What does not exist yet keeps its spelling.
Path resolvePath(std::string_view name);

/// Whether `name` resolves to an existing file (not a folder).
bool fileExists(std::string_view name);

/// A path as UTF-8 text that `resolvePath` leads back to it.
std::string pathText(const Path& path);

/// The same name for a file however a path spells it, for telling whether two paths lead to one file.
Path fileIdentity(const Path& path);

/// What tells whether the file at a path is still the one that was looked at: another copied over it, or one
/// written since, has another length or time of its last write.
struct FileStamp {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written{};

    bool operator==(const FileStamp&) const = default;
};
/// A file that cannot be looked at has an empty stamp.
FileStamp stampOf(const Path& file);

/// The file beside `file` that has its name and this extension (".fpt"), in whatever letter case it exists.
/// One that does not exist follows the case of `file`'s extension.
Path companionPath(const Path& file, std::string_view extension);

} // namespace tables
