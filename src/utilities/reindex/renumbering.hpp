#pragma once

#include "utilities/upkeep.hpp"

namespace utilities {

/// Gives a number from the counter to each road that has none, or has that of a road stored before it. The
/// history stays with the road that keeps its number. Throws when the counter refuses.
void renumberRoads(const Upkeep& upkeep, const tables::Path& roadTable);

} // namespace utilities
