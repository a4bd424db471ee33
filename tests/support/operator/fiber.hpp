#pragma once

#include <ucontext.h>

#include <functional>
#include <vector>

namespace support {

/// A second stack on the same thread. The program waits for its user deep inside nested event loops; on a
/// stack of its own it can stay there while the test carries on.
class Fiber {
public:
    explicit Fiber(std::function<void()> body);

    /// Runs the body until it yields or ends.
    void resume();
    /// From inside the body: back to whoever resumed it.
    void yield();

private:
    static void start(unsigned high, unsigned low);

    std::function<void()> body_;
    std::vector<char> stack_;
    ucontext_t own_{};
    ucontext_t caller_{};
    const void* callerStack_ = nullptr;
    std::size_t callerStackSize_ = 0;
};

} // namespace support
