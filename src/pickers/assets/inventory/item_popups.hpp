#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `raw3pop`, the inventory item form's dispatcher, and `vcodepop`, which offers the maintenance codes
/// unasked.
void addItemPopups(shell::Catalog& catalog);

} // namespace pickers
