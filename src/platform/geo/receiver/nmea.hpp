#pragma once

#include "platform/geo/position.hpp"

#include <chrono>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace geo {

/// A sentence that a receiver sent, whole and with the right checksum.
struct Sentence {
    /// The time of day that it carries, on the receiver's clock. GGA, RMC, GLL and GNS sentences have one,
    /// unless it is blank.
    std::optional<std::chrono::milliseconds> time;
    /// Only a GGA, RMC, GLL or GNS sentence of any talker that reports a satellite fix has one.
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
/// shared port may still hold and give up at once or over several seconds. The receiver's clock may be set
/// otherwise than the computer's, or replay a recording's times; but live, it runs at the same pace. So a
/// live sentence's time less the computer's time since the moment when it came in is the receiver's time at
/// that moment, less up to `lateness`. Sentences whose times run further ahead of the computer's than that
/// are what the port held. A fix is fresh once the sentences have kept the receiver's own pace for a while,
/// and its time is more than `lateness` past the receiver's time at the moment.
///
/// A receiver that gives no time, or always the same one, is judged by when its sentences come in: a fix is
/// fresh once they have come in for a while, past what the port gave up at once as it opened.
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
    /// Whether the latest sentence with a time ran ahead of those before it: the port is giving up what it
    /// held.
    bool ranAhead() const { return ranAhead_; }

private:
    struct Heard {
        std::chrono::milliseconds time; ///< the receiver's, days counted
        std::chrono::milliseconds since;
        std::chrono::milliseconds offset() const { return time - since; }
    };

    /// Whether the receiver's latest time has stood still for longer than a fix takes.
    bool isFrozen(std::chrono::milliseconds since) const;
    std::optional<Position> byArrival(const Sentence& sentence, std::chrono::milliseconds since);

    std::chrono::milliseconds lateness_;
    bool heard_ = false;
    bool ranAhead_ = false;
    std::deque<Heard> paced_;                               ///< the latest sentences, which kept one pace
    Heard lastTime_{std::chrono::milliseconds(-1), {}};     ///< the latest time, as it first came in
    std::optional<std::chrono::milliseconds> firstArrival_; ///< of a sentence judged by its arrival
};

} // namespace geo
