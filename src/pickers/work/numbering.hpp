#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

// A counter that is switched off gives no number and says nothing. One that cannot be advanced says why.
namespace pickers {

/// Gives the current call of the response log `zlog` the next work order number. The counter is off unless
/// it is above zero.
void wonumass(tables::Workspace& workspace, forms::Prompts& prompts);

/// Draws the next invoice number for an invoice field of the family, or for `batchno` when `popfield` begins
/// "batch"; for any other name it is drawn all the same. The counter is off when it is missing or negative.
void invnoass(tables::Workspace& workspace, forms::Prompts& prompts, const std::string& popfield);

} // namespace pickers
