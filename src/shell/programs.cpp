/*
 * Registers the shell's programs in the catalog, three directly by name, the printing programs and
 * the system variables form through functions of their own.
 */
#include "shell/programs.hpp"

#include "shell/catalog.hpp"
#include "shell/framework/commands/scan_and_repair.hpp"
#include "shell/popups/calendar.hpp"
#include "shell/reporting/printing_bars.hpp"
#include "shell/system_variables/system_variables_form.hpp"

namespace shell {

void addPrograms(Catalog& catalog) {
    catalog.add("Vezediver", Vezediver);
    catalog.add("getdate", getdate);
    catalog.add("getdate2", getdate2);
    addPrintingPrograms(catalog);
    addSystemVariablesForm(catalog);
}

} // namespace shell
