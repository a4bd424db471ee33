#pragma once

#include "shell/call.hpp"

namespace guardrail {

/// Opens `selguard`, the guardrail report selection.
void openReportSelection(const shell::Call& call);

} // namespace guardrail
