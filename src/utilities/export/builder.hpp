#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

#include <optional>

namespace utilities {

/// The spreadsheet builder: writes the table open under `alias` into the data folder, as a workbook of that
/// name formatted for printing, and opens it in the desktop's spreadsheet program. Returns the workbook when
/// it was written whole.
///
/// `fields` are the columns with their first types: a work copy stores currency as a plain number.
/// The layout code is 1 for letter paper, 2 for letter in landscape, 3 for legal and 4 for legal in
/// landscape.
std::optional<tables::Path> dbxexcel(tables::Workspace& workspace, forms::Prompts& prompts,
                                     const std::string& alias, const std::vector<tables::Field>& fields,
                                     int layout = 1);

/// "Created on Monday, December 21, 2026 @ 2:05pm"
std::string cStamp(tables::DateTime now);

} // namespace utilities
