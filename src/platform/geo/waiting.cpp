#include "platform/geo/waiting.hpp"

#include <QEventLoop>
#include <QTimer>

namespace geo {

namespace {

int inputThroughWaits = 0;

} // namespace

InputThroughWaits::InputThroughWaits() {
    ++inputThroughWaits;
}

InputThroughWaits::~InputThroughWaits() {
    --inputThroughWaits;
}

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    constexpr std::chrono::milliseconds glance{5};

    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(glance);
    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    loop.exec(inputThroughWaits > 0 ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return done();
}

} // namespace geo

namespace geo {

Patience& patience() {
    static Patience shared;
    return shared;
}

} // namespace geo
