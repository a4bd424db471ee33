#pragma once

#include "platform/forms/layout.hpp"

namespace forms {

/// A column of groups whose first boxes all start on one line, as if they were in a single group.
Item aligned(const Item& groups);

} // namespace forms
