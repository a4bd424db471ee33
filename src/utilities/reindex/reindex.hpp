#pragma once

#include "utilities/upkeep.hpp"

namespace utilities {

/// "Index Data Files": packs the module's tables, builds their tags anew and deletes the work files. The
/// tables that it has to pass over are named at the end.
void tbvdidx(const Upkeep& upkeep);

} // namespace utilities
