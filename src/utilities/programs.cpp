#include "utilities/programs.hpp"

#include "shell/catalog.hpp"

namespace utilities {

void addPrograms(shell::Catalog&) {}

} // namespace utilities
