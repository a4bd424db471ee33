#pragma once

#include <chrono>
#include <functional>

namespace geo {

/// What a wait hears from the clerk meanwhile, for the work that waits.
struct Hearing {
    /// Whether keys and clicks go through as they come, to windows that hold them back themselves and so hear
    /// an Esc at once.
    bool input = false;
    /// When set, the wait ends as soon as this holds, which it asks now and then.
    std::function<bool()> stopAsked;
};

/// Waits until `done` holds or the time is up, and tells which. Windows stay painted meanwhile; keys and
/// clicks are held back, so that no second action starts inside the one that waits, unless `hearing` lets
/// them through. Throws `Stopped` when `hearing` is asked to stop meanwhile.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
               const Hearing& hearing = {});

/// How long the program waits for the receiver and the services. Tests shorten them.
struct Patience {
    /// For the receiver's first fix after the port is opened, or after the sentences that it held.
    std::chrono::milliseconds receiver{std::chrono::seconds(4)};
    /// The longest that a port may take to give up the sentences that it held from earlier.
    std::chrono::milliseconds heldSentences{std::chrono::seconds(30)};
    /// The longest that a receiver takes to send the sentences of a fix and the line to carry them.
    std::chrono::milliseconds lateness{std::chrono::seconds(1)};
    /// For the reachability host to take a connection.
    std::chrono::milliseconds reachability{std::chrono::seconds(3)};
    /// For the geocoding service's answer.
    std::chrono::milliseconds geocoding{std::chrono::seconds(15)};
};

Patience& patience();

} // namespace geo
