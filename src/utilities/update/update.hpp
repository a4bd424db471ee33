#pragma once

#include "utilities/upkeep.hpp"

namespace utilities {

/// "Run System Update": brings the tables to the structure of their templates and keeps their records. It
/// builds no tags. A table that it cannot finish stays as it was, and is named at the end.
void updtbvd(const Upkeep& upkeep);

} // namespace utilities
