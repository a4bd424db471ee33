#pragma once

#include "shell/forms/range_browse.hpp"

namespace guardrail {

/// The guardrail form's browse: ten ranges and a sort order, then a window that allows editing and deleting.
shell::RangeBrowse brsguard();

} // namespace guardrail
