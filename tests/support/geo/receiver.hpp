#pragma once

#include "platform/geo/position.hpp"
#include "support/geo/patience.hpp"

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace support {

/// "$", the body, its checksum and the end of the line.
std::string nmeaSentence(const std::string& body);
/// A GGA sentence that reports a fix at the point.
std::string nmeaFix(geo::Position point);

/// A time of day as a sentence gives it, "hhmmss.ss".
std::string timeOfDay(std::chrono::milliseconds sinceMidnight);

/// The same sentence with another time of day, "hhmmss.ss"; any other text as it stands.
std::string stamped(const std::string& sentence, const std::string& time);

/// A GPS receiver on a pseudo-terminal, which sends the same bytes over and over from a thread of its own,
/// every 20 ms. Its GGA and RMC sentences go out with the time of its own clock, which runs at the pace of
/// the computer's but starts at 09:00:00. While it lives, the program takes its sentences to come in at once.
class Receiver {
public:
    explicit Receiver(std::string bytes);
    ~Receiver();

    /// Sends these from now on.
    void send(std::string bytes);
    /// Sends these first, as they stand and one every 20 ms, once the port has next been opened: the
    /// receiver's earlier minutes, or what waited upstream of the port.
    void play(std::vector<std::string> rounds);

    /// The section of services.ini that puts this receiver on the port.
    std::string settings(int port = 1) const;
    /// The speed to which the line was last set.
    int speed() const;
    /// The time of day on its clock, `later` from now.
    std::chrono::milliseconds clock(std::chrono::milliseconds later = {}) const;

private:
    int terminal_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::mutex mutex_;
    std::string bytes_;
    std::deque<std::string> rounds_;
    bool opening_ = false;
    Patience lateness_;
    std::jthread sender_;
};

} // namespace support
