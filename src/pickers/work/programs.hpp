/*
 * Declares the single entry point that registers the work programs.
 */
#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

void addWorkPrograms(shell::Catalog& catalog);

} // namespace pickers
