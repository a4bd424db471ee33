#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// The pickers of inventory locations, categories, types and sources.
void addInventoryCodePickers(shell::Catalog& catalog);

} // namespace pickers
