#pragma once

#include "platform/tables/error.hpp"

namespace reports {

/// Anything that stops a report or a workbook is thrown as this, with a text fit to show to a user.
using tables::Error;

} // namespace reports
