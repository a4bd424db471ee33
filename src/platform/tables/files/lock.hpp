#pragma once

#include "platform/tables/files/file_system.hpp"

#include <chrono>
#include <functional>

namespace tables {

/// How long to wait for another user.
using Patience = std::chrono::milliseconds;

/// For the locks that programs hold only while they write, but then perhaps through a whole import.
inline Patience forWriters(Patience patience) {
    return patience * 5;
}

/// Tries again and again until `succeeds` does; false when patience runs out first.
[[nodiscard]] bool keepTrying(Patience patience, const std::function<bool()>& succeeds);

/// A byte-range lock, held while this lives. False when it was not obtained.
class Lock {
public:
    Lock() = default;
    Lock(File& file, ByteRange range, Sharing sharing, Patience patience);
    Lock(Lock&& other) noexcept;
    Lock& operator=(Lock&& other) noexcept;
    ~Lock();

    explicit operator bool() const { return file_ != nullptr; }

private:
    File* file_ = nullptr;
    ByteRange range_;
};

} // namespace tables
