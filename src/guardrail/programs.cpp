/*
 * Enters the guardrail programs into the catalog under the names by which they are opened. Forms,
 * popups and numbering bring their own add functions; two programs are added here directly.
 */
#include "guardrail/programs.hpp"

#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/form/test_copy.hpp"
#include "guardrail/gps/programs.hpp"
#include "guardrail/import_form.hpp"
#include "guardrail/numbering.hpp"
#include "guardrail/popups.hpp"
#include "guardrail/report_selection.hpp"
#include "shell/catalog.hpp"

namespace guardrail {

void addPrograms(shell::Catalog& catalog) {
    addGuardrailForm(catalog);
    addTestCopy(catalog);
    addPopups(catalog);
    addNumbering(catalog);
    addImportForm(catalog);
    addGeocodingForm(catalog);
    addPhotographsForm(catalog);
    // Both are plain functions that take a Call, so they need no shell::opens around them.
    catalog.add("selguard", openReportSelection);
    catalog.add("viewmapd", viewmapd);
}

} // namespace guardrail
