#pragma once

#include "shell/call.hpp"

// The programs that open the forms of the road network.
namespace roads {

/// `vtroada`, the one-record editor: modal, on the current record of the caller's `rdmast`. It leaves its
/// answer in `keepedit`; the caller commits or reverts.
void openRoadEditor(const shell::Call& call);

} // namespace roads
