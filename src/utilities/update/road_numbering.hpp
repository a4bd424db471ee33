#pragma once

#include "utilities/upkeep.hpp"

#include <functional>

namespace utilities {

/// When the data folder has no road counter, calls `install` for it and numbers all roads anew.
///
/// The numbering changes two tables record by record, and cut off halfway it would leave roads with each
/// other's history. So the old numbers are kept in the data folder, as `rdmastno` and `rdhistno`, for as long
/// as it lasts. After a failure they are put back and the counter is removed again; after the death of the
/// process the next call does that, and starts afresh.
void ensureRoadCounter(const Upkeep& upkeep, const std::function<void()>& install);

/// Whether such a numbering was cut off, and still waits for that call.
bool roadNumberingIsUnfinished(const Upkeep& upkeep);

} // namespace utilities
