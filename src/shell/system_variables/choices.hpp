#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

#include <optional>

// What the System Variables form does with the owner's choices.
namespace shell {

/// Of the folder settings, and of the backup device.
inline constexpr int folderWidth = 45;

/// A Data Location as the folder settings hold it, ending in a backslash; nothing when that does not fit.
std::optional<std::string> asFolderSetting(std::string_view location);

/// Makes a marker of the program folder from the data folder's template, or deletes it. Tells the user when
/// it cannot.
void setMarker(const tables::Workspace& workspace, forms::Prompts& prompts, const std::string& marker,
               bool wanted);

/// Saves the buffered counter, unless a number was given out meanwhile. Tells the user when it does not.
void commitCounter(tables::Cursor& gardnum, forms::Prompts& prompts);

} // namespace shell
