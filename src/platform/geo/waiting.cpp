#include "platform/geo/waiting.hpp"

#include "platform/geo/error.hpp"

#include <QEventLoop>
#include <QTimer>

namespace geo {

namespace {

int inputThroughWaits = 0;
StoppableWaits* stoppable = nullptr; ///< the latest

} // namespace

InputThroughWaits::InputThroughWaits() {
    ++inputThroughWaits;
}

InputThroughWaits::~InputThroughWaits() {
    --inputThroughWaits;
}

StoppableWaits::StoppableWaits(std::function<bool()> asked)
    : asked_(std::move(asked)), outer_(std::exchange(stoppable, this)) {}

StoppableWaits::~StoppableWaits() {
    stoppable = outer_;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    constexpr std::chrono::milliseconds glance{5};

    QEventLoop loop;
    QTimer poll;
    bool stopped = false;
    const StoppableWaits* const watcher = stoppable;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        stopped = stopped || (watcher && watcher->asked());
        if (stopped || done())
            loop.quit();
    });
    poll.start(glance);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(inputThroughWaits > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (stopped)
        throw Stopped("The wait was stopped.");
    return done();
}

} // namespace geo

namespace geo {

Patience& patience() {
    static Patience shared;
    return shared;
}

} // namespace geo
