#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// The pickers over the seven code lists that describe a sign: its type, blank material, colours, maintenance
/// responsibility, support, sheeting and classification.
void addSignReferencePickers(shell::Catalog& catalog);

} // namespace pickers
