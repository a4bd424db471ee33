#pragma once

#include "platform/tables/paths.hpp"

#include <cstddef>

namespace tables {

/// How many bytes of records the engine holds in memory at most.
struct Holding {
    /// Of the new records of a save, which writes the rest in parts as it goes.
    std::size_t newRecords = std::size_t{64} << 20;
    /// Of the records that a pass shows. Those that do not fit go to a file of the pass's own in this folder,
    /// or where it cannot be written, the pass takes its rows again in parts that fit.
    std::size_t shownRecords = std::size_t{64} << 20;
    /// Where the records that a pass cannot hold go: the system's temporary folder when empty.
    Path overflowFolder{};
};

} // namespace tables
