/*
 * Checks that waitUntil lets a window repaint while it waits for a condition, and that it returns
 * false when the time runs out first.
 */
#include "platform/geo/waiting.hpp"

#include <QTimer>
#include <QWidget>

#include <gmock/gmock.h>

namespace geo {
namespace {

using namespace std::chrono_literals;

TEST(Waiting, KeepsWindowsPainted) {
    struct Window : QWidget {
        void paintEvent(QPaintEvent*) override {
            ++paintings;
            // Each painting queues the next through the event loop, so the count passes 2 only if
            // events are handled during the wait.
            QTimer::singleShot(0, this, [this] { update(); });
        }
        int paintings = 0;
    } window;
    window.show();
    EXPECT_TRUE(waitUntil([&] { return window.paintings > 2; }, 10s));
    EXPECT_FALSE(waitUntil([] { return false; }, 10ms));
}

} // namespace
} // namespace geo
