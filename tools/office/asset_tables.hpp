#pragma once

namespace office {

/// The tables of the inventory, culvert, cost and sign modules that the pickers list, with a few invented
/// rows.
void addAssetTables();

} // namespace office
