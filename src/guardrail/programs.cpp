#include "guardrail/programs.hpp"

#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/import_form.hpp"
#include "guardrail/numbering.hpp"
#include "guardrail/popups.hpp"

namespace guardrail {

void addPrograms(shell::Catalog& catalog) {
    addGuardrailForm(catalog);
    addPopups(catalog);
    addNumbering(catalog);
    addImportForm(catalog);
}

} // namespace guardrail
