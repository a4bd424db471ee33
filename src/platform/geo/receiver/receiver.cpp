/*
 * Listens on a serial port until a fresh fix comes in or the time runs out. The handler of
 * arriving bytes passes them through `NmeaReader` and `FreshFixes` and leaves its findings in
 * members, which the condition of the wait in `open` reads. With a fix the line stays open and the
 * handler keeps renewing it; without one the line is dropped.
 */
#include "platform/geo/receiver/receiver.hpp"

#include "platform/geo/receiver/nmea.hpp"
#include "platform/geo/services.hpp"
#include "platform/geo/waiting.hpp"

#include <QElapsedTimer>
#include <QSerialPort>

namespace geo {
namespace {

std::optional<int> speedBeginningWith(int digits) {
    // No two of these speeds share their first two digits, so 19 can only mean 19200; a speed
    // added here must keep that.
    for (const int speed : {1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200, 230400, 460800})
        if (std::to_string(speed).substr(0, 2) == std::to_string(digits))
            return speed;
    return std::nullopt;
}

} // namespace

OleGPS::OleGPS() = default;
OleGPS::~OleGPS() = default;

void OleGPS::open(std::chrono::milliseconds limit, const Hearing& hearing) {
    // Comes before the checks, so that a bad port or speed leaves no earlier fix behind.
    close();
    const auto speed = speedBeginningWith(BaudRate);
    if (port < 1 || !speed)
        return;

    QElapsedTimer sinceOpening;
    sinceOpening.start();
    heldUntil_ = {};
    line_ = std::make_unique<QSerialPort>(QString::fromStdString(readServices().receiverDevice(port)));
    line_->setBaudRate(*speed);
    // The reader and the judge of freshness live in the handler: a sentence cut between two reads
    // is joined, and each opening starts with new ones.
    QObject::connect(
        line_.get(), &QSerialPort::readyRead,
        [this, sinceOpening, reader = NmeaReader(), fresh = FreshFixes(patience().lateness)]() mutable {
            const std::chrono::milliseconds since{sinceOpening.elapsed()};
            for (const Sentence& sentence : reader.read(line_->readAll().toStdString())) {
                if (const auto fix = fresh.take(sentence, since))
                    fix_ = fix;
                if (fresh.ranAhead())
                    heldUntil_ = since;
            }
            talking_ = fresh.heard();
        });
    if (line_->open(QIODevice::ReadOnly)) {
        line_->clear(QSerialPort::Input); // what the driver still holds tells of an earlier place
        // What the port held upstream may take a while to come in; the time for a fix runs from its end.
        const auto waitedOut = [&] { return sinceOpening.elapsed() >= (heldUntil_ + limit).count(); };
        // The deadline moves with `heldUntil_`: at a limit of 10 s, sentences held until 3 s put
        // it at 13 s.
        waitUntil([&] { return fix_ || line_->error() == QSerialPort::ResourceError || waitedOut(); },
                  limit + patience().heldSentences, hearing);
    }
    // `talking_` outlives the line, so `isTalking` can still answer after a failed opening.
    if (!fix_)
        line_.reset();
}

void OleGPS::open(const Hearing& hearing) {
    open(patience().receiver, hearing);
}

int OleGPS::isConnected() const {
    return fix_ ? port : 0;
}

bool OleGPS::isTalking() const {
    return talking_;
}

void OleGPS::close() {
    line_.reset();
    fix_.reset();
    talking_ = false;
}

// Throws `std::bad_optional_access` without a fix, so ask `isConnected` first.
double OleGPS::getLatitudeAsDecimalDegrees() const {
    return fix_.value().latitude;
}

double OleGPS::getLongitudeAsDecimalDegrees() const {
    return fix_.value().longitude;
}

} // namespace geo
