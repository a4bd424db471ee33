#pragma once

#include "platform/tables/paths.hpp"

#include <string>

namespace tables {

/// Something that the engine found amiss in a table's files: damage that keeps the table from changes, or a
/// way around what it cannot write. The table can still be read.
struct Finding {
    /// What sets it right.
    enum class Mend {
        IndexAgain,   ///< indexing the table again, which counts every whole record and builds every tag
        FolderRights, ///< the right to write in the folder, without which the tags are ordered in memory
        RestoreFile,  ///< a copy of the file from before the damage, since nothing here can rebuild it
    };

    Path file;         ///< the file in which it was found
    std::string found; ///< what, as a sentence that names the file
    Mend mend;

    bool operator==(const Finding&) const = default;
};

} // namespace tables
