#include "guardrail/programs.hpp"

#include "shell/catalog.hpp"

namespace guardrail {

void addPrograms(shell::Catalog&) {}

} // namespace guardrail
