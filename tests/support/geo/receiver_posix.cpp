/*
 * Plays a serial device on the master side of a pseudo-terminal, while the program opens the other
 * side by the path that settings() gives. A thread wakes every tick and, under the mutex, writes
 * either the standing bytes with the current clock time in them or the next queued round. The line
 * speed doubles as a signal: play() sets a marker speed, and its rounds wait until the speed is a
 * different one.
 */
#include "support/geo/receiver.hpp"

#include <QString>
#include <QStringList>

#include <asm/termbits.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace support {
namespace {

using namespace std::chrono_literals;

constexpr auto tick = 20ms;
constexpr int unopened = 50; ///< the speed that tells that the program has not yet opened the port

// The split drops line ends and empty parts, so each line gets its "\r\n" back before stamped()
// sees it. A last line without an end gains one.
std::string stampedAll(const std::string& bytes, const std::string& time) {
    std::string all;
    for (const QString& line : QString::fromStdString(bytes).split("\r\n", Qt::SkipEmptyParts))
        all += stamped(line.toStdString() + "\r\n", time);
    return all;
}

// BOTHER is a value within the CBAUD bits, so these are cleared first; the rate then stands as a
// plain number in the speed fields. Reading the settings beforehand keeps the other flags as they
// were. On Linux the master's descriptor reaches the settings that the opener of the other side
// sees.
void setSpeed(int terminal, int speed) {
    termios2 line{};
    ioctl(terminal, TCGETS2, &line);
    line.c_cflag = (line.c_cflag & ~CBAUD) | BOTHER;
    line.c_ispeed = line.c_ospeed = speed;
    ioctl(terminal, TCSETS2, &line);
}

} // namespace

std::string timeOfDay(std::chrono::milliseconds sinceMidnight) {
    // The remainder wraps a clock that has run past midnight. For example, 34205678 ms is
    // 34205.678 s and gives "093005.68".
    const double seconds = static_cast<double>(sinceMidnight % 24h / 1ms) / 1000;
    const int whole = static_cast<int>(seconds);
    return QString::asprintf("%02d%02d%05.2f", whole / 3600, whole / 60 % 60, std::fmod(seconds, 60))
        .toStdString();
}

std::string nmeaSentence(const std::string& body) {
    unsigned checksum = 0;
    for (const unsigned char byte : body)
        checksum ^= byte;
    return QString::asprintf("$%s*%02X\r\n", body.c_str(), checksum).toStdString();
}

std::string nmeaFix(geo::Position point) {
    // Degrees and decimal minutes run together: latitude 41.5 gives "4130.00000000,N" and
    // longitude -83.25 gives "08315.00000000,W". The sign shows only in the letter.
    const auto angle = [](double degrees, int digits, const char* sides) {
        double whole = 0;
        const double minutes = std::modf(std::abs(degrees), &whole) * 60;
        return QString::asprintf("%0*.0f%011.8f,%c", digits, whole, minutes, sides[degrees < 0 ? 1 : 0])
            .toStdString();
    };
    return nmeaSentence("GPGGA,120000," + angle(point.latitude, 2, "NS") + ',' +
                        angle(point.longitude, 3, "EW") + ",1,08,0.9,245.4,M,-34.0,M,,");
}

std::string stamped(const std::string& sentence, const std::string& time) {
    const QString text = QString::fromStdString(sentence).trimmed();
    const auto star = text.lastIndexOf('*');
    QStringList fields = text.mid(1, star - 1).split(',');
    const bool timed = text.startsWith('$') && star > 0 && fields.size() > 1 &&
                       (fields[0].endsWith("GGA") || fields[0].endsWith("RMC"));
    // The untrimmed original goes back, so a caller's line end survives.
    if (!timed)
        return sentence;
    fields[1] = QString::fromStdString(time);
    // The new time changes the checksum, so the sentence is built afresh, which also restores the
    // line end that trimming took.
    return nmeaSentence(fields.join(',').toStdString());
}

// Without O_NONBLOCK, a full buffer that nobody reads would block the thread inside write() with
// the mutex held, and send(), play() and the destructor would hang.
Receiver::Receiver(std::string bytes)
    : terminal_(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC)), bytes_(std::move(bytes)),
      lateness_(&geo::Patience::lateness, 10 * tick) {
    if (terminal_ < 0 || grantpt(terminal_) != 0 || unlockpt(terminal_) != 0)
        throw std::system_error(errno, std::generic_category(), "No pseudo-terminal");
    // The thread starts last, once the terminal is known to work, because it uses the other
    // members at once.
    sender_ = std::jthread([this](const std::stop_token& stop) {
        for (; !stop.stop_requested(); std::this_thread::sleep_for(tick)) {
            const std::lock_guard lock(mutex_);
            std::string bytes;
            // While rounds wait for the port to be opened, bytes stays empty, so the standing
            // sentences pause as well.
            if (rounds_.empty()) {
                bytes = stampedAll(bytes_, timeOfDay(clock()));
            } else if (speed() != unopened) {
                if (std::exchange(opening_, false)) // past the moment at which the program empties the input
                    std::this_thread::sleep_for(2 * tick);
                bytes = rounds_.front();
                rounds_.pop_front();
            }
            // As on a real line, what nobody listens to is lost.
            std::ignore = write(terminal_, bytes.data(), bytes.size());
        }
    });
}

Receiver::~Receiver() {
    // Assigning an empty thread requests a stop and joins, so nothing is written to the descriptor
    // after it is closed.
    sender_ = {};
    close(terminal_);
}

void Receiver::send(std::string bytes) {
    const std::lock_guard lock(mutex_);
    bytes_ = std::move(bytes);
}

void Receiver::play(std::vector<std::string> rounds) {
    const std::lock_guard lock(mutex_);
    // The marker goes in under the same lock as the rounds, so the thread cannot see new rounds
    // with the old speed and send them too early.
    setSpeed(terminal_, unopened);
    rounds_.assign(rounds.begin(), rounds.end());
    opening_ = true;
}

std::string Receiver::settings(int port) const {
    return "[receiver]\nport" + std::to_string(port) + '=' + ptsname(terminal_) + '\n';
}

std::chrono::milliseconds Receiver::clock(std::chrono::milliseconds later) const {
    const auto now = std::chrono::steady_clock::now() - start_ + later;
    return std::chrono::duration_cast<std::chrono::milliseconds>(now) + 9h;
}

int Receiver::speed() const {
    termios2 line{};
    ioctl(terminal_, TCGETS2, &line);
    return static_cast<int>(line.c_ispeed);
}

} // namespace support
