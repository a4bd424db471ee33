#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/geo/waiting.hpp"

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

} // namespace roads
