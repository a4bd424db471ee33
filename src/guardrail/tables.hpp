#pragma once

#include "platform/tables/declaration.hpp"

namespace guardrail {

/// The guardrail master: one record per run.
const tables::TableDeclaration& guardTable();
/// One record: the last guardrail number given out.
const tables::TableDeclaration& gardnumTable();
/// One record: the file and ranges of the last import.
const tables::TableDeclaration& tbvdparmTable();

} // namespace guardrail
