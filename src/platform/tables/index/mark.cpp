/*
 * Tells whether an index's first header, its first 1024 bytes, ends in the mark; a shorter file
 * carries none.
 */
#include "platform/tables/index/mark.hpp"

#include <string>

namespace tables {

bool carriesMark(FileSystem& system, const Path& index) {
    std::string header(markAt + markText.size(), '\0');
    const std::unique_ptr<File> file = system.open(index, Access::Read, Sharing::Shared);
    return file->read(0, header) == header.size() && header.ends_with(markText);
}

} // namespace tables
