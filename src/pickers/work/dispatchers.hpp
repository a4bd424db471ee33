#pragma once

#include "shell/popups/dispatcher.hpp"

namespace pickers {

/// The popup dispatcher of the family's work-record forms: exact names first, then fragments.
shell::Dispatcher tbvmpop();
/// The popup dispatcher of the receivable report forms.
shell::Dispatcher poptownr();

} // namespace pickers
