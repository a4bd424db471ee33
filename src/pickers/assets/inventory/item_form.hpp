#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `raw3`, the inventory item form: modal, on the current row of the caller's `rawpop`.
void addItemForm(shell::Catalog& catalog);

} // namespace pickers
