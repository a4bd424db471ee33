#pragma once

#include "platform/geo/position.hpp"

#include <mutex>
#include <string>
#include <thread>

namespace support {

/// "$", the body, its checksum and the end of the line.
std::string nmeaSentence(const std::string& body);
/// A GGA sentence that reports a fix at the point.
std::string nmeaFix(geo::Position point);

/// A GPS receiver on a pseudo-terminal, which sends the same bytes over and over from a thread of its own.
class Receiver {
public:
    explicit Receiver(std::string bytes);
    ~Receiver();

    /// Sends these from now on.
    void send(std::string bytes);

    /// The section of services.ini that puts this receiver on the port.
    std::string settings(int port = 1) const;
    /// The speed to which the line was last set.
    int speed() const;

private:
    int terminal_;
    std::mutex mutex_;
    std::string bytes_;
    std::jthread sender_;
};

} // namespace support
