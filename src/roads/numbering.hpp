#pragma once

#include "shell/data/counters.hpp"

// Road record numbers. `recnum` is the only link between a road and its history rows; 0 means not numbered
// yet. The counter `rdrec` holds the next number to hand out, and is advanced before that number is used.
namespace roads {

/// Gives the current road the next number, through the cursor's own buffering. A number is never given back,
/// so a reverted road leaves a gap. With a refusal the road is unchanged, and the caller says why.
shell::Draw getrdrec(const tables::Workspace& workspace, tables::Cursor& rdmast);

/// Numbers every road of the data folder anew, in stored order; it needs no index. History rows follow their
/// road, or the first stored of several that shared a number. With a refusal no road and no row has changed.
shell::Draw assrdrec(const tables::Workspace& workspace);

} // namespace roads
