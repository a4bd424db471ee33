/*
 * Waits in a nested Qt event loop that a 5 ms timer polls.
 */
#include "platform/geo/waiting.hpp"

#include "platform/geo/error.hpp"

#include <QEventLoop>
#include <QTimer>

namespace geo {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit, const Hearing& hearing) {
    constexpr std::chrono::milliseconds glance{5};

    QEventLoop loop;
    QTimer poll;
    bool stopped = false;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        // Once asked, the stop holds, and `done` is no longer consulted.
        stopped = stopped || (hearing.stopAsked && hearing.stopAsked());
        if (stopped || done())
            loop.quit();
    });
    poll.start(glance);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(hearing.input ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    if (stopped)
        throw Stopped("The wait was stopped.");
    // Asked once more, so that a condition met just as the time ran out counts.
    return done();
}

} // namespace geo

namespace geo {

Patience& patience() {
    // One shared object: a change made through the reference reaches later waits.
    static Patience shared;
    return shared;
}

} // namespace geo
