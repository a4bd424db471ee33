#pragma once

namespace shell {
class Catalog;
}

namespace guardrail {

/// Adds the dispatcher `tbvdpop` and the guardrail pickers.
void addPopups(shell::Catalog& catalog);

} // namespace guardrail
