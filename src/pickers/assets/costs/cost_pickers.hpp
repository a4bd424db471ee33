#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `getmat` and its two sort twins, over the materials of the cost table `mtable`, and `getmtab`, over all of
/// it.
void addCostPickers(shell::Catalog& catalog);

} // namespace pickers
