#pragma once

namespace shell {
class Catalog;
}

namespace pickers {

/// `signa`, the sign record form, which `adsign` opens modally on the current record of the caller's `sign2`,
/// and `viewgoo2`, the map window of that sign.
void addSignForm(shell::Catalog& catalog);

} // namespace pickers
