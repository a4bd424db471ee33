#pragma once

#include "platform/tables/cursor.hpp"

namespace bench {

// Those of the sample county's guardrail table.
std::vector<tables::Field> guardrailFields();
std::vector<tables::Tag> guardrailTags();

/// The number of the nth invented guardrail, counted from 0. The numbers are unique and in no order.
std::string guardrailNumber(std::size_t nth);

/// Guardrails as the sample county's, or wider: each keeps about 330 bytes without its words of blanks, and
/// the units are codes of letters in either case, half of them up to "DOV".
enum class Width { Sample, Wide };

/// Writes a table of invented guardrails, the same every time.
/// Of the sample's fields unless others are given, which must be among them.
void writeGuardrails(const tables::Path& file, std::size_t count,
                     const std::vector<tables::Tag>& tags = guardrailTags(), Width width = Width::Sample,
                     const std::vector<tables::Field>& fields = guardrailFields());

} // namespace bench
