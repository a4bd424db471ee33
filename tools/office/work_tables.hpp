#pragma once

namespace office {

/// The sibling programs' tables of work, staff, fleet, names and accounts, and their two counters, each with
/// a few invented rows.
void addWorkTables();

} // namespace office
