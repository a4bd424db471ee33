#pragma once

namespace office {

/// The inventory items with their locations, categories, types and sources.
void addInventoryTables();

} // namespace office
