#pragma once

#include "platform/tables/cursor.hpp"

namespace bench {

// Those of the sample county's guardrail table.
std::vector<tables::Field> guardrailFields();
std::vector<tables::Tag> guardrailTags();

/// The number of the nth invented guardrail, counted from 0. The numbers are unique and in no order.
std::string guardrailNumber(std::size_t nth);

/// Writes a table of invented guardrails, the same every time.
void writeGuardrails(const tables::Path& file, std::size_t count,
                     const std::vector<tables::Tag>& tags = guardrailTags());

} // namespace bench
