#pragma once

#include <cstddef>

namespace tables {

/// How many bytes of records the engine holds in memory at most.
struct Holding {
    /// Of the new records of a save, which writes the rest in parts as it goes.
    std::size_t newRecords = std::size_t{64} << 20;
    /// Of the records that a pass shows, which it takes in batches that fit.
    std::size_t shownRecords = std::size_t{64} << 20;
};

} // namespace tables
