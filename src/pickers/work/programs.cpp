/*
 * Gathers the work pickers, warnings, dispatchers and numbering routines into one catalog, under
 * the names by which they are called.
 */
#include "pickers/work/programs.hpp"

#include "pickers/work/dispatchers.hpp"
#include "pickers/work/lists/lists.hpp"
#include "pickers/work/numbering.hpp"
#include "pickers/work/warnings.hpp"
#include "shell/catalog.hpp"

using shell::Call;

namespace pickers {

void addWorkPrograms(shell::Catalog& catalog) {
    addProjectPickers(catalog);
    addWorkCodePickers(catalog);
    addStaffPickers(catalog);
    addFleetPickers(catalog);
    addVendorPickers(catalog);
    addConstituentPickers(catalog);
    addAccountPickers(catalog);

    addWarnings(catalog);
    catalog.add(tbvmpop());
    catalog.add(poptownr());
    // The lambdas fetch the workspace and prompts at each call, not at registration. `wonumass`
    // needs no `popfield`, as its target is fixed.
    catalog.add("wonumass", [](const Call& call) { wonumass(call.workspace, call.prompts()); });
    catalog.add("invnoass",
                [](const Call& call) { invnoass(call.workspace, call.prompts(), call.popfield); });
}

} // namespace pickers
