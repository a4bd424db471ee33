/*
 * Switches one thread between the caller's stack and a second one of 8 MiB with the ucontext
 * calls. A resume saves the caller and enters the body; a yield saves the body and goes back to
 * that caller, so the two have to alternate. Around each switch AddressSanitizer is told which
 * stack comes next.
 */
#include "support/operator/fiber.hpp"

#include <cstdint>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/common_interface_defs.h>
#endif

namespace support {
namespace {

// AddressSanitizer has to be told of every change of stack.
#ifdef __SANITIZE_ADDRESS__
constexpr auto leaveFor = __sanitizer_start_switch_fiber;
constexpr auto arrive = __sanitizer_finish_switch_fiber;
#else
void leaveFor(void**, const void*, std::size_t) {}
void arrive(void*, const void**, std::size_t*) {}
#endif

} // namespace

Fiber::Fiber(std::function<void()> body) : body_(std::move(body)), stack_(8 << 20) {
    getcontext(&own_);
    own_.uc_stack.ss_sp = stack_.data();
    own_.uc_stack.ss_size = stack_.size();
    own_.uc_link = &caller_;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    // makecontext passes its arguments as ints, so the address of this object travels in two
    // halves of 32 bits.
    makecontext(&own_, reinterpret_cast<void (*)()>(start), 2, unsigned(self >> 32), unsigned(self));
}

void Fiber::start(unsigned high, unsigned low) {
    auto* self = reinterpret_cast<Fiber*>(std::uintptr_t(high) << 32 | low);
    arrive(nullptr, &self->callerStack_, &self->callerStackSize_);
    self->body_();
    // The null first argument says that this stack will not be entered again.
    leaveFor(nullptr, self->callerStack_, self->callerStackSize_);
}

void Fiber::resume() {
    void* state = nullptr;
    leaveFor(&state, stack_.data(), stack_.size());
    swapcontext(&caller_, &own_);
    arrive(state, nullptr, nullptr);
}

void Fiber::yield() {
    void* state = nullptr;
    leaveFor(&state, callerStack_, callerStackSize_);
    swapcontext(&own_, &caller_);
    arrive(state, &callerStack_, &callerStackSize_);
}

} // namespace support
