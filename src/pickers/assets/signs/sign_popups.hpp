#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `tbvbpop3`, the dispatcher of the sign record form and of the sign module's other forms.
void addSignPopups(shell::Catalog& catalog);

} // namespace pickers
