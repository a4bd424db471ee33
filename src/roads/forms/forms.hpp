#pragma once

#include "shell/call.hpp"

// The programs that open the forms of the road network.
namespace roads {

/// `vtroad`: the road master with its history and its GPS points.
void openRoadForm(const shell::Call& call);
/// `vtroada`, the one-record editor: modal, on the current record of the caller's `rdmast`. It leaves its
/// answer in `keepedit`; the caller commits or reverts.
void openRoadEditor(const shell::Call& call);
/// `vttown`.
void openTownshipForm(const shell::Call& call);
/// `rdclass`.
void openClassForm(const shell::Call& call);
/// `rdtype`.
void openSurfaceTypeForm(const shell::Call& call);

} // namespace roads
