#pragma once

#include "platform/tables/paths.hpp"

#include <map>

namespace support {

/// The bytes of every file below a folder, by its path from there.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const tables::Path& folder);
/// Makes the folder's files those of the snapshot again.
void restore(const tables::Path& folder, const Snapshot& files);

} // namespace support
