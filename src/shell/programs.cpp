#include "shell/programs.hpp"

#include "shell/catalog.hpp"

namespace shell {

void addPrograms(Catalog&) {}

} // namespace shell
