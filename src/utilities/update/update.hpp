#pragma once

#include "platform/tables/finding.hpp"
#include "utilities/upkeep.hpp"

namespace utilities {

/// "Run System Update": brings the tables to the structure of their templates and keeps their records. It
/// builds no tags. A table that it cannot finish stays as it was, and is named at the end.
void updtbvd(const Upkeep& upkeep);

/// What mends a table that lacks `field`: the update, then Index Data Files, where the update brings the
/// table to a template that has the field and would change it (its record length is not the template's);
/// otherwise, since no update gives it the field, the table's files from one copy made before.
tables::Finding::Mend mendOfMissingField(const tables::Path& table, const std::string& field);

} // namespace utilities
