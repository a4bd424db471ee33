#pragma once

#include "shell/data/counters.hpp"

namespace shell {
class Catalog;
}

// A sign has two identifiers, both counted in the table `signnum`: the internal id, given once when the sign
// is added, and the number that users know it by, given on request.
namespace pickers {

/// The text that `nextnum` holds, which is then advanced. A blank counter starts at 1.
shell::Draw drawSignId(const tables::Workspace& workspace);

/// `getsnum` and `signass` give the current record of `sign` its id and its number; `getsnum2` and
/// `signass2` do the same for `sign2`.
void addSignNumbering(shell::Catalog& catalog);

} // namespace pickers
