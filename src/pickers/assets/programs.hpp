/*
 * Declares the single call that registers all these asset programs.
 */
#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

void addAssetPrograms(shell::Catalog& catalog);

} // namespace pickers
