#pragma once

#include "platform/tables/files/file_system.hpp"

namespace tables {

/// Whether the index file carries the mark that a save of ours leaves for as long as keys and records may
/// disagree. A save leaves it before it writes any record and takes it away only after their keys, so an
/// index without it has been written since: by the save itself, or by another program.
bool carriesMark(FileSystem& system, const Path& index);

} // namespace tables
