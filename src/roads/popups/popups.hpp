#pragma once

namespace shell {
class Catalog;
}

namespace roads {

/// The seven pickers over the road master.
void addRoadPickers(shell::Catalog& catalog);
/// Townships, cities, road classes and surface types.
void addTablePickers(shell::Catalog& catalog);
void addDispatchers(shell::Catalog& catalog);

} // namespace roads
