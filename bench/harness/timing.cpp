/*
 * Runs two pieces of work alternately, round by round, and reduces each side's wall-clock times to
 * a median, which one slow round hardly moves. Preparation runs before the clock starts, and an
 * exception from either side ends the whole comparison.
 */
#include "harness/timing.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace bench {
namespace {

double milliseconds(const Work& work) {
    if (work.before)
        work.before();
    const auto start = std::chrono::steady_clock::now();
    work.timed();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Takes a copy, as it sorts. Needs at least one time; 7 give index 3, the true middle, and an even
// number gives the upper of the middle two.
double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

Timings timeBoth(const Work& ours, const Work& baseline, int rounds) {
    std::vector<double> ourTimes;
    std::vector<double> baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        ourTimes.push_back(milliseconds(ours));
        baselineTimes.push_back(milliseconds(baseline));
    }
    return {median(ourTimes), median(baselineTimes)};
}

void compare(const std::string& name, const Work& ours, const Work& baseline, int rounds) {
    const Timings times = timeBoth(ours, baseline, rounds);
    std::printf("%s %.1f %.1f %.2f\n", name.c_str(), times.ours, times.baseline, times.ours / times.baseline);
    std::fflush(stdout);
}

void require(bool holds, const std::string& what) {
    if (!holds)
        throw std::logic_error("The benchmark expected that " + what + ".");
}

} // namespace bench
