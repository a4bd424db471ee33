#pragma once

#include "platform/geo/position.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geo {

/// A sentence that a receiver sent, whole and with the right checksum.
struct Sentence {
    /// The time of day that it carries, on the receiver's clock. GGA and RMC sentences have one.
    std::optional<std::chrono::milliseconds> time;
    /// Only a GGA or RMC sentence of any talker that reports a satellite fix has one.
    std::optional<Position> fix;
};

/// Finds the sentences in what a receiver sends. Noise and broken lines are passed over.
class NmeaReader {
public:
    /// Takes the next bytes, cut anywhere, and gives the sentences that they complete.
    std::vector<Sentence> read(std::string_view bytes);

private:
    std::string sentence_; ///< from the latest "$" on; empty between sentences
};

/// Tells the fixes that a receiver sent after a moment from those that it sent before, which a virtual or
/// shared port may still hold. The receiver's clock may be set otherwise than the computer's, or replay a
/// recording's times; but it runs at the same pace. So the time it showed at that moment is at least each
/// sentence's time less the computer's time since the moment when the sentence came in, and equals it, give
/// or take `lateness`, for a sentence that came in at once. A fix more than `lateness` after that is fresh.
class FreshFixes {
public:
    /// `lateness`: the longest that a receiver takes to send the sentences of a fix, and the line to carry
    /// them.
    explicit FreshFixes(std::chrono::milliseconds lateness) : lateness_(lateness) {}

    /// `since` is the computer's time from the moment to the arrival of the sentence. The fix of a fresh
    /// sentence, otherwise nothing.
    std::optional<Position> take(const Sentence& sentence, std::chrono::milliseconds since);

    /// Whether any sentence has come in.
    bool heard() const { return heard_; }

private:
    std::chrono::milliseconds lateness_;
    bool heard_ = false;
    std::optional<std::chrono::milliseconds> latest_; ///< the time of the last sentence, days counted
    std::optional<std::chrono::milliseconds> then_;   ///< the receiver's time at the moment, as far as known
};

} // namespace geo
