#pragma once

#include "shell/call.hpp"

namespace shell {

/// Starts the separate scan-and-repair program of the current folder, and neither waits for it nor watches
/// it.
void Vezediver(const Call& call);

} // namespace shell
