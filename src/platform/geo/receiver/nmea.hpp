#pragma once

#include "platform/geo/position.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace geo {

/// Finds the fixes in what a receiver sends: GGA and RMC sentences of any talker that have the right
/// checksum and report a satellite fix. Noise, broken lines and all other sentences are passed over.
class NmeaReader {
public:
    /// Takes the next bytes, cut anywhere, and gives the last fix that they complete.
    std::optional<Position> read(std::string_view bytes);

private:
    std::string sentence_; ///< from the latest "$" on; empty between sentences
};

} // namespace geo
