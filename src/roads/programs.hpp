/*
 * Declares the one call that registers this family in a catalog.
 */
#pragma once

namespace shell {
class Catalog;
}

namespace roads {

void addPrograms(shell::Catalog& catalog);

} // namespace roads
