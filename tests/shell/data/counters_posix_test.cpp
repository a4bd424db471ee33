/*
 * Runs eight forked processes against one counter table and checks that no number is drawn twice.
 * Each child leaves its numbers in a file named after its process id, and the parent collects
 * them.
 */
#include "shell/data/counters.hpp"
#include "support/office/office_test.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <sstream>

namespace {

using SharedCounterTest = support::OfficeTest;

TEST_F(SharedCounterTest, EightProcessesDrawing250NumbersEachGetDifferentOnes) {
    std::vector<pid_t> stations;
    for (int station = 0; station < 8; ++station) {
        stations.push_back(fork());
        ASSERT_NE(stations.back(), -1);
        if (stations.back() != 0)
            continue;
        std::string drawn;
        for (int count = 0; count < 250; ++count)
            drawn += drawNumber(workspace, shell::Counter{"gardnum", "lastgard"}).number + "\n";
        support::writeFile(std::to_string(getpid()), drawn);
        // Leaves at once, so the child neither runs the fixture's cleanup nor goes on with the
        // remaining tests.
        _exit(0);
    }

    std::set<int> numbers;
    for (const pid_t station : stations) {
        // The child must have ended before its file is read, or the list could be incomplete.
        waitpid(station, nullptr, 0);
        std::istringstream drawn(support::readFile(std::to_string(station)));
        numbers.insert(std::istream_iterator<int>(drawn), {});
    }
    // Duplicates collapse in the set, so 8 times 250 draws give 2000 only if they all differ.
    EXPECT_EQ(numbers.size(), 2000u);
    EXPECT_THAT(column("gardnum", "lastgard"), testing::ElementsAre("002000"));
}

} // namespace
