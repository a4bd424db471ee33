#pragma once

#include "shell/call.hpp"

// The calendar pickers. Each writes the date that the user picks into the target that `popfield1` names.
namespace shell {

/// Modal, for a date field of the caller's current record.
void getdate(const Call& call);
/// Modeless, for a date variable.
void getdate2(const Call& call);

} // namespace shell
