#include "pickers/assets/programs.hpp"

#include "shell/catalog.hpp"

namespace pickers {

void addAssetPrograms(shell::Catalog&) {}

} // namespace pickers
