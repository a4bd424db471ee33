/*
 * Reads a folder's files into a map, and restores them by touching only those that differ.
 */
#include "support/files/snapshot.hpp"

#include "support/files/folder.hpp"

namespace support {

Snapshot snapshot(const tables::Path& folder) {
    Snapshot files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.emplace(entry.path().lexically_relative(folder).generic_string(), readFile(entry));
    return files;
}

void restore(const tables::Path& folder, const Snapshot& files) {
    Snapshot present = snapshot(folder);
    // `extract` takes each name of the snapshot out of `present`, so what remains there afterwards
    // are the files that the snapshot lacks, which are then removed.
    for (const auto& [name, bytes] : files)
        if (const auto found = present.extract(name); !found || found.mapped() != bytes)
            writeFile(folder / name, bytes);
    for (const auto& [name, bytes] : present)
        std::filesystem::remove(folder / name);
}

} // namespace support
