#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// The pickers `getsleg` and `getslegd` over the legend table `sleg`, and the look-ups `getsleg2`, `getsleg3`
/// and `getsleg4`, which make the same copies for the first, second and third code that `sign2` holds
/// already.
void addLegendPrograms(shell::Catalog& catalog);

} // namespace pickers
