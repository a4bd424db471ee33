/*
 * Reader threads claim spans in rising order and fill a ring of slots, span n going to slot n
 * modulo the ring's size. Spans must be taken in order from 0, as each `take` frees the slots of
 * those before it. One mutex guards the counters and the hand-over of slots, and one condition
 * variable wakes both sides.
 */
#include "platform/tables/storage/read_ahead.hpp"

#include <algorithm>
#include <system_error>

namespace tables {
namespace {

/// Fewer spans than this are not worth reading ahead.
constexpr std::size_t fewestAhead = 8;

/// Enough readers to keep ahead of the one who takes the spans, leaving a core to everybody else.
std::size_t readersFor(std::size_t spans) {
    if (spans < fewestAhead)
        return 0;
    const std::size_t cores = std::thread::hardware_concurrency();
    // 4 cores give 2 readers and 8 give 3; a count of 0, which means unknown, gives 1.
    return std::min({std::size_t{3}, cores > 2 ? cores - 2 : std::size_t{1}});
}

} // namespace

ReadAhead::ReadAhead(RecordFile& records, std::vector<RecordSpan> spans)
    : records_(records), spans_(std::move(spans)) {
    const std::size_t readers = readersFor(spans_.size());
    // At least one, since `take` divides by their number even without readers.
    slots_.resize(std::max<std::size_t>(4 * readers, 1)); // enough to ride out a slow call
    readers_.reserve(readers);
    try {
        for (std::size_t i = 0; i < readers; ++i)
            readers_.emplace_back([this] { readInTurn(); });
    } catch (const std::system_error&) { // with those that could be started, or none
    }
}

ReadAhead::~ReadAhead() {
    stop();
}

void ReadAhead::stop() noexcept {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& reader : readers_)
        if (reader.joinable())
            reader.join();
}

const std::string& ReadAhead::take(std::size_t nth) {
    Slot& slot = slots_[nth % slots_.size()];
    if (readers_.empty()) {
        records_.readSpan(spans_[nth].first, spans_[nth].last, slot.bytes);
        return slot.bytes;
    }
    std::unique_lock lock(mutex_);
    taking_ = nth;
    changed_.notify_all();
    changed_.wait(lock, [&] { return slot.span == nth; });
    if (slot.failure)
        std::rethrow_exception(slot.failure);
    return slot.bytes;
}

void ReadAhead::readInTurn() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // With 12 slots and span 5 being taken, spans up to 16 may be read: 17 would overwrite the
        // bytes of 5, which the caller may still hold.
        changed_.wait(lock, [&] {
            return stopping_ || nextToRead_ == spans_.size() || nextToRead_ < taking_ + slots_.size();
        });
        if (stopping_ || nextToRead_ == spans_.size())
            return;
        const std::size_t nth = nextToRead_++;
        Slot& slot = slots_[nth % slots_.size()];
        // Readers overlap in the file; the number just claimed keeps the slot to this thread.
        lock.unlock();
        std::exception_ptr failure;
        try {
            records_.readSpan(spans_[nth].first, spans_[nth].last, slot.bytes);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        slot.span = nth;
        // Set even when null, to clear the failure of the slot's previous span.
        slot.failure = failure;
        changed_.notify_all();
    }
}

} // namespace tables
