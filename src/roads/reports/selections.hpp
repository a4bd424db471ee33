#pragma once

namespace shell {
class Catalog;
}

namespace roads {

/// `selrdmast`, `seltown`, `selclass` and `seltype`.
void addReportSelections(shell::Catalog& catalog);

} // namespace roads
