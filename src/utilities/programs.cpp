#include "utilities/programs.hpp"

#include "shell/catalog.hpp"
#include "utilities/reindex/reindex.hpp"
#include "utilities/update/update.hpp"

namespace utilities {

void addPrograms(shell::Catalog& catalog) {
    catalog.add("tbvdidx", [](const shell::Call& call) { tbvdidx({call.workspace, call.prompts()}); });
    catalog.add("updtbvd", [](const shell::Call& call) { updtbvd({call.workspace, call.prompts()}); });
}

} // namespace utilities
