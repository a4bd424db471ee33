#pragma once

#include "platform/tables/variables.hpp"

#include <array>

namespace shell {

/// In the current folder.
inline constexpr auto settingsFile = "control.mem";

/// `cfi` is the data folder; the others are the sibling programs' names for it, kept equal.
inline constexpr std::array folderSettings{"cfb", "cfc", "cfs", "cfg", "cfi", "cfbu",
                                           "cff", "cft", "cfm", "cfv", "cfz"};

/// Reads the settings file, trims its folders and sets the working date. A missing or damaged file throws.
void restoreSettings(tables::Variables& settings);
/// Writes every variable whose name begins with "cf".
void saveSettings(const tables::Variables& settings);

} // namespace shell
