/*
 * Declares the single call that registers the guardrail programs.
 */
#pragma once

namespace shell {
class Catalog;
}

namespace guardrail {

void addPrograms(shell::Catalog& catalog);

} // namespace guardrail
