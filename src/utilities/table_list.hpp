#pragma once

#include "shell/call.hpp"

namespace utilities {

/// Opens `selfiles`, which prints the list of the family's tables.
void openTableList(const shell::Call& call);

} // namespace utilities
