#include "support/geo/receiver.hpp"

#include <QString>

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace support {

std::string nmeaSentence(const std::string& body) {
    unsigned checksum = 0;
    for (const unsigned char byte : body)
        checksum ^= byte;
    return QString::asprintf("$%s*%02X\r\n", body.c_str(), checksum).toStdString();
}

std::string nmeaFix(geo::Position point) {
    const auto angle = [](double degrees, int digits, const char* sides) {
        double whole = 0;
        const double minutes = std::modf(std::abs(degrees), &whole) * 60;
        return QString::asprintf("%0*.0f%011.8f,%c", digits, whole, minutes, sides[degrees < 0 ? 1 : 0])
            .toStdString();
    };
    return nmeaSentence("GPGGA,120000," + angle(point.latitude, 2, "NS") + ',' +
                        angle(point.longitude, 3, "EW") + ",1,08,0.9,245.4,M,-34.0,M,,");
}

Receiver::Receiver(std::string bytes)
    : terminal_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)), bytes_(std::move(bytes)) {
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0)
        throw std::system_error(errno, std::generic_category(), "No pseudo-terminal");
    sender_ = std::jthread([this](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
            const std::lock_guard lock(mutex_);
            // As on a real line, what nobody listens to is lost.
            std::ignore = write(terminal_, bytes_.data(), bytes_.size());
        }
    });
}

Receiver::~Receiver() {
    sender_ = {};
    close(terminal_);
}

void Receiver::send(std::string bytes) {
    const std::lock_guard lock(mutex_);
    bytes_ = std::move(bytes);
}

std::string Receiver::settings(int port) const {
    return "[receiver]\nport" + std::to_string(port) + '=' + ptsname(terminal_) + '\n';
}

int Receiver::speed() const {
    termios2 line{};
    ioctl(terminal_, TCGETS2, &line);
    return static_cast<int>(line.c_ispeed);
}

} // namespace support
