#pragma once

#include "shell/call.hpp"

namespace utilities {

/// Opens the modal form `dbxexcel`, which exports any table to a formatted spreadsheet.
void openExportForm(const shell::Call& call);

} // namespace utilities
