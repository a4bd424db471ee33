#pragma once

#include "platform/forms/form.hpp"
#include "platform/forms/pages.hpp"

namespace roads {

/// The two ends of the current road, for a form that has `rdmast` and `gpsdeflt` open.
forms::Page gpsPage(forms::Form& form);

} // namespace roads
