#pragma once

namespace office {

/// The signs with their counters, maintenance records, legends and code lists.
void addSignTables();

} // namespace office
