#pragma once

#include <chrono>
#include <functional>

namespace geo {

/// Waits until `done` holds or the time is up, and tells which. Windows stay painted meanwhile; keys and
/// clicks are held back, so that no second action starts inside the one that waits. Throws `Stopped` when a
/// `StoppableWaits` is asked to stop meanwhile.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

/// While one lives, the waits end as soon as `asked` holds, which they ask now and then.
class StoppableWaits {
public:
    explicit StoppableWaits(std::function<bool()> asked);
    ~StoppableWaits();
    StoppableWaits(const StoppableWaits&) = delete;
    StoppableWaits& operator=(const StoppableWaits&) = delete;

    bool asked() const { return asked_(); }

private:
    std::function<bool()> asked_;
    StoppableWaits* outer_;
};

/// While one lives, the waits let keys and clicks through as they come, to windows that hold them back
/// themselves and so hear an Esc at once.
class InputThroughWaits {
public:
    InputThroughWaits();
    ~InputThroughWaits();
    InputThroughWaits(const InputThroughWaits&) = delete;
    InputThroughWaits& operator=(const InputThroughWaits&) = delete;
};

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
