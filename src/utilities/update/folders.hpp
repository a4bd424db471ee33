#pragma once

#include "platform/tables/paths.hpp"

// The structure update's two folders, both under the current folder.
namespace utilities {

/// Holds the templates.
inline constexpr auto updateFolder = "NEWQANDU\\";
/// Receives each upgraded table as it was.
inline constexpr auto backupFolder = "OLDQANDU\\";
/// The marker in the update folder without which there is no update.
inline constexpr auto updateGate = "RUNUPD";

inline tables::Path templateFile(const std::string& table) {
    return tables::resolvePath(updateFolder + table + ".dbf");
}

inline tables::Path backupFile(const std::string& table) {
    return tables::resolvePath(backupFolder + table + ".dbf");
}

} // namespace utilities
