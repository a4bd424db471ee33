#pragma once

#include "platform/geo/position.hpp"
#include "platform/geo/waiting.hpp"

#include <chrono>
#include <memory>
#include <optional>

class QSerialPort;

namespace geo {

/// The GPS receiver on a serial port. Set `port` and `BaudRate`, then `open`; it closes when destroyed.
class OleGPS {
public:
    OleGPS();
    ~OleGPS();
    OleGPS(const OleGPS&) = delete;
    OleGPS& operator=(const OleGPS&) = delete;

    /// From 1 on; the settings of the services may name the device behind the number.
    int port = 0;
    /// The first two digits of the speed: 48 is 4800, 96 is 9600, 19 is 19200, 11 is 115200.
    int BaudRate = 0;

    /// Listens until the first valid fix that the receiver sent after this call, with the windows painted.
    /// Sentences that the port held from earlier, which it may give up over several seconds, are waited out
    /// first. Without a fix in time, or without such a port or speed, the receiver is left closed. `hearing`
    /// lets the clerk stop the wait.
    void open(std::chrono::milliseconds limit, const Hearing& hearing = {});
    /// The same, as long as `patience()` says.
    void open(const Hearing& hearing = {});
    /// The port's number once `open` has got a fix, otherwise 0.
    int isConnected() const;
    /// Whether the receiver sent sentences while `open` listened, with a fix or without one: a receiver
    /// that is not connected but talks has no position yet.
    bool isTalking() const;
    void close();

    /// The latest valid fix of a connected receiver. It moves on only while events are processed, so two
    /// calls in a row belong to one fix.
    double getLatitudeAsDecimalDegrees() const;
    double getLongitudeAsDecimalDegrees() const;

private:
    std::optional<Position> fix_;
    bool talking_ = false;
    /// When the port last gave up sentences that it held, from the opening.
    std::chrono::milliseconds heldUntil_{};
    std::unique_ptr<QSerialPort> line_;
};

} // namespace geo
