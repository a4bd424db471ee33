#pragma once

#include "platform/tables/cursor.hpp"

namespace office {

/// The records of `filestat`.
std::vector<tables::Row> tableList();

} // namespace office
