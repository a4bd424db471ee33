#pragma once

#include "shell/data/counters.hpp"

namespace shell {
class Catalog;
}

namespace guardrail {

/// The last guardrail number given out.
shell::Counter guardrailCounter();

/// Gives the current record of `guard` the next number, whatever it had. The number is used up even when the
/// record's change is reverted. False, after saying why, when the counter gives none.
bool guardass(tables::Workspace& workspace, forms::Prompts& prompts);

/// Adds `guardass`, and `assgrdno`: the dialog that numbers every record that has no number.
void addNumbering(shell::Catalog& catalog);

} // namespace guardrail
