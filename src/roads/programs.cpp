/*
 * Registers the family's forms under the names they are called by, then adds its report
 * selections, pickers and dispatchers to the same catalog.
 */
#include "roads/programs.hpp"

#include "roads/forms/forms.hpp"
#include "roads/popups/popups.hpp"
#include "roads/reports/selections.hpp"
#include "shell/catalog.hpp"

namespace roads {

void addPrograms(shell::Catalog& catalog) {
    catalog.add("vtroad", openRoadForm);
    catalog.add("vtroada", openRoadEditor);
    catalog.add("vttown", openTownshipForm);
    catalog.add("rdclass", openClassForm);
    catalog.add("rdtype", openSurfaceTypeForm);
    addReportSelections(catalog);
    addRoadPickers(catalog);
    addTablePickers(catalog);
    addDispatchers(catalog);
}

} // namespace roads
