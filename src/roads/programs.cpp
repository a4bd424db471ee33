#include "roads/programs.hpp"

#include "shell/catalog.hpp"

namespace roads {

void addPrograms(shell::Catalog&) {}

} // namespace roads
