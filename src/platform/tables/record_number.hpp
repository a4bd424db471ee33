#pragma once

#include <cstdint>

namespace tables {

/// Counted from 1, in stored order.
using RecordNumber = std::uint32_t;

} // namespace tables
