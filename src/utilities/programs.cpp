/*
 * Enters the utilities in the catalog by name: the forms are opened from the call itself, while
 * tbvdidx and updtbvd run directly on an Upkeep made of its workspace and prompts.
 */
#include "utilities/programs.hpp"

#include "shell/catalog.hpp"
#include "utilities/export/export_form.hpp"
#include "utilities/reindex/reindex.hpp"
#include "utilities/table_list.hpp"
#include "utilities/update/update.hpp"

namespace utilities {

void addPrograms(shell::Catalog& catalog) {
    catalog.add("tbvdidx", [](const shell::Call& call) { tbvdidx({call.workspace, call.prompts()}); });
    catalog.add("dbxexcel", openExportForm);
    catalog.add("selfiles", openTableList);
    catalog.add("updtbvd", [](const shell::Call& call) { updtbvd({call.workspace, call.prompts()}); });
    catalog.mendMissingFieldsBy(mendOfMissingField);
}

} // namespace utilities
