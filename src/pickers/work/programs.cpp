#include "pickers/work/programs.hpp"

#include "shell/catalog.hpp"

namespace pickers {

void addWorkPrograms(shell::Catalog&) {}

} // namespace pickers
