#pragma once

#include <functional>
#include <string>

namespace bench {

/// One side of a comparison.
struct Work {
    std::function<void()> timed;
    std::function<void()> before; ///< run before each round, and not timed
};

/// The medians of both sides, in milliseconds.
struct Timings {
    double ours = 0;
    double baseline = 0;
};

/// Times the two sides in turn, so that a busy machine slows both.
Timings timeBoth(const Work& ours, const Work& baseline, int rounds = 7);

/// Times the two sides in turn, so that a busy machine slows both, and prints their medians as
/// `name ours_ms baseline_ms ratio`.
void compare(const std::string& name, const Work& ours, const Work& baseline, int rounds = 7);

/// Ends the benchmark when the work that it timed did not come out right.
void require(bool holds, const std::string& what);

} // namespace bench
