#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `getmatgp` and its four sort twins, over the items of the inventory table `raw`.
void addMaterialPickers(shell::Catalog& catalog);

} // namespace pickers
