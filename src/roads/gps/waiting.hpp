#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/geo/error.hpp"
#include "platform/geo/waiting.hpp"

#include <functional>

namespace roads {

/// Work that waits for the receiver or a service, as long as it lives. Keys and clicks wait until it is over,
/// an Esc shows `onStop` at once and makes `stopAsked` true, and none is left to answer what comes after. Its
/// waits hear keys and clicks as they come through `waits()`, and Esc stops them too through
/// `stoppableWaits()`.
class GpsWork {
public:
    explicit GpsWork(forms::Prompts& prompts, const std::string& onStop = {}) : stoppable_(prompts, onStop) {}
    GpsWork(const GpsWork&) = delete;
    GpsWork& operator=(const GpsWork&) = delete;

    bool stopAsked() { return stoppable_.stopAsked(); }

    geo::Hearing waits() const { return {.input = true}; }
    geo::Hearing stoppableWaits() {
        return {.input = true, .stopAsked = [this] { return stoppable_.stopAsked(); }};
    }

private:
    forms::StoppableWork stoppable_;
};

/// Runs `work` with waits that Esc stops. When the clerk stops it, the waiting notice goes, `stopped` is
/// said, and this gives false; what else it throws clears the notice too.
inline bool untilStopped(forms::Prompts& prompts, const std::string& stopped,
                         const std::function<void(const geo::Hearing&)>& work) {
    try {
        GpsWork wait(prompts);
        work(wait.stoppableWaits());
    } catch (const geo::Stopped&) {
        prompts.mention("");
        prompts.tell(stopped);
        return false;
    } catch (...) {
        prompts.mention("");
        throw;
    }
    return true;
}

} // namespace roads
