#pragma once

namespace shell {
class Catalog;
}

namespace guardrail {

/// Adds `impguard`: the dialog that appends the records of another guardrail table, within ranges.
void addImportForm(shell::Catalog& catalog);

} // namespace guardrail
