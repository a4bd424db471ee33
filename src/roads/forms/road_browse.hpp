#pragma once

#include "shell/forms/range_browse.hpp"

namespace roads {

/// The road form's browse filter form.
shell::RangeBrowse brsroad();

} // namespace roads
