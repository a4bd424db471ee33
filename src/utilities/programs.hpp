/*
 * Declares the call that enters the utilities in a catalog.
 */
#pragma once

namespace shell {
class Catalog;
}

namespace utilities {

void addPrograms(shell::Catalog& catalog);

} // namespace utilities
