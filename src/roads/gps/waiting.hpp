#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/geo/waiting.hpp"

namespace roads {

/// Work that waits for the receiver or a service, as long as it lives. Keys and clicks wait until it is over,
/// an Esc shows `onStop` at once and makes `stopAsked` true, and none is left to answer what comes after.
class GpsWork {
public:
    explicit GpsWork(forms::Prompts& prompts, const std::string& onStop = {}) : stoppable_(prompts, onStop) {}

    bool stopAsked() { return stoppable_.stopAsked(); }

private:
    forms::StoppableWork stoppable_;
    geo::InputThroughWaits input_;
};

} // namespace roads
