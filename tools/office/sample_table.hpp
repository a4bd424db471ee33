#pragma once

#include "platform/tables/declaration.hpp"
#include "platform/tables/value.hpp"

namespace office {

/// Each row gives the values of the leading fields, in their order; the other fields stay blank.
using SampleRows = std::vector<std::vector<tables::Value>>;

/// Creates the table in the data folder unless it is there, and gives it the rows unless it has records.
void addSampleTable(const tables::TableDeclaration& table, const SampleRows& rows);

/// The same with rows that give the values of `fields`.
void addSampleTable(const tables::TableDeclaration& table, const std::vector<std::string>& fields,
                    const SampleRows& rows);

} // namespace office
