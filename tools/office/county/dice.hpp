#pragma once

#include "platform/tables/date.hpp"

#include <array>
#include <random>

namespace office {

/// Chance that falls alike on every run and every system, which the library's distributions do not promise.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}

    /// Both bounds included.
    int between(int low, int high) { return low + static_cast<int>(engine_() % (high - low + 1)); }
    bool oneIn(int times) { return between(1, times) == 1; }

    template <class Thing, std::size_t count>
    const Thing& oneOf(const std::array<Thing, count>& things) {
        return things[between(0, count - 1)];
    }

    /// In the season of field work, April to October.
    tables::Date dayIn(int firstYear, int lastYear) {
        return {between(firstYear, lastYear), between(4, 10), between(1, 30)};
    }

private:
    std::mt19937 engine_;
};

} // namespace office
