#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// The warnings with which the work-record forms say that a typed value failed its look-up. Each rings an
/// urgent bell, and waits until its message box is closed.
void addWarnings(shell::Catalog& catalog);

} // namespace pickers
