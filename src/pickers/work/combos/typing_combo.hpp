#pragma once

#include "pickers/work/combos/combos.hpp"
#include "platform/forms/control.hpp"

#include <memory>

namespace pickers {

/// A combo that completes what is typed, and offers to add a value that its table does not hold.
std::unique_ptr<forms::Control> makeTypingCombo(forms::Form& form, const Combo& combo);

} // namespace pickers
