#include "roads/programs.hpp"

#include "roads/forms/forms.hpp"
#include "roads/popups/popups.hpp"
#include "shell/catalog.hpp"

namespace roads {

void addPrograms(shell::Catalog& catalog) {
    catalog.add("vtroada", openRoadEditor);
    addRoadPickers(catalog);
    addTablePickers(catalog);
    addDispatchers(catalog);
}

} // namespace roads
