/*
 * Finds files by names whose separators, letter case or drive may not suit this system.
 * `resolvePath` rewrites the name, then walks it part by part through `entryOf`, which looks in
 * the real folder for each spelling; `fileExists` and `companionPath` rest on the same lookup.
 * Lookups take an error code, so a folder that cannot be listed counts as one without a match.
 */
#include "platform/tables/paths.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>

namespace fs = std::filesystem;

namespace tables {
namespace {

constexpr bool hasDrives = Path::preferred_separator == '\\';

Path fromUtf8(std::string_view text) {
    // A `u8string` makes the path take the bytes as UTF-8, whatever the system's narrow encoding
    // is.
    return std::u8string(text.begin(), text.end());
}

/// `folder / name`, spelled as the folder has it. Of several spellings the exact one wins, then the first.
Path entryOf(const Path& folder, const Path& name) {
    std::error_code error;
    if (fs::exists(folder / name, error))
        return folder / name;
    const std::string wanted = lower(pathText(name));
    Path found;
    // A relative path starts from an empty folder, which cannot be listed under that name, hence
    // ".".
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const Path candidate = entry->path().filename();
        // Folders are listed in no fixed order, so the smallest match is taken rather than the
        // first one met.
        if (lower(pathText(candidate)) == wanted && (found.empty() || candidate < found))
            found = candidate;
    }
    return folder / (found.empty() ? name : found);
}

bool beginsWithDrive(std::string_view name) {
    return name.size() >= 2 && name[1] == ':' && (name[0] | 0x20) >= 'a' && (name[0] | 0x20) <= 'z';
}

} // namespace

Path resolvePath(std::string_view name) {
    std::string text = trim(name);
    if (hasDrives)
        return fromUtf8(text);
    std::ranges::replace(text, '\\', '/');
    // "C:\data\a.dbf" arrives as "C:/data/a.dbf" and becomes "drive_c//data/a.dbf"; the doubled
    // slash counts as one when the path is split.
    if (beginsWithDrive(text))
        text = "drive_" + lower(text.substr(0, 1)) + '/' + text.substr(2);

    const Path written = fromUtf8(text);
    Path resolved = written.root_path();
    // A slash at the end yields an empty last part, which is skipped.
    for (const Path& part : written.relative_path())
        if (!part.empty())
            resolved = entryOf(resolved, part);
    return resolved;
}

bool fileExists(std::string_view name) {
    std::error_code ignored;
    return fs::is_regular_file(resolvePath(name), ignored);
}

std::string pathText(const Path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

Path companionPath(const Path& file, std::string_view extension) {
    const std::string own = pathText(file.extension());
    // One capital in the extension is enough: beside "a.DBF" a new memo file is "a.FPT", beside
    // "a.dbf" it is "a.fpt".
    const std::string spelled = own != lower(own) ? upper(extension) : lower(extension);
    return entryOf(file.parent_path(), file.filename().replace_extension(spelled));
}

FileStamp stampOf(const Path& file) {
    std::error_code unknown;
    const std::uintmax_t size = fs::file_size(file, unknown);
    return {unknown ? 0 : size, fs::last_write_time(file, unknown)};
}

Path fileIdentity(const Path& path) {
    std::error_code error;
    const Path absolute = fs::absolute(path, error);
    // `.` and `..` are resolved as text, so the file need not exist.
    return (error ? path : absolute).lexically_normal();
}

} // namespace tables
