/*
 * Obtains byte-range locks by repeated tries instead of a blocking wait, and ties their release to
 * the life of a `Lock`.
 */
#include "platform/tables/files/lock.hpp"

#include <thread>
#include <utility>

namespace tables {

bool keepTrying(Patience patience, const std::function<bool()>& succeeds) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Tried before the clock is looked at, so even a patience of zero gets one try.
    while (!succeeds()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // The pause does not grow: the longest waiter would be the least likely to get its turn.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

Lock::Lock(File& file, ByteRange range, Sharing sharing, Patience patience) : range_(range) {
    if (keepTrying(patience, [&] { return file.tryLock(range, sharing); }))
        file_ = &file;
}

Lock::Lock(Lock&& other) noexcept : file_(std::exchange(other.file_, nullptr)), range_(other.range_) {}

Lock& Lock::operator=(Lock&& other) noexcept {
    // `taken` leaves with the lock held here before and releases it; a lock moved onto itself is
    // kept.
    Lock taken(std::move(other));
    std::swap(file_, taken.file_);
    std::swap(range_, taken.range_);
    return *this;
}

Lock::~Lock() {
    if (file_)
        file_->unlock(range_);
}

} // namespace tables
