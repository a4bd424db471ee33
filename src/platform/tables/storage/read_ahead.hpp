#pragma once

#include "platform/tables/storage/record_file.hpp"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tables {

/// Records that lie together in the file, from `first` to `last`.
struct RecordSpan {
    RecordNumber first;
    RecordNumber last;
};

/// Reads spans of records in their turn, a few ahead of the one who takes them and on threads of its own, so
/// that a pass over many waits for no call to the file but the first. Each span is read as `readSpan` does,
/// and a span that could not be read throws when it is taken, as it would have then. Only reads are made
/// meanwhile, and nothing else of the file changes. A few spans, or where no thread can be started, are each
/// read as they are taken.
class ReadAhead {
public:
    ReadAhead(RecordFile& records, std::vector<RecordSpan> spans);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// The bytes of the spans one after another, each taken once, valid until the next is taken.
    const std::string& take(std::size_t nth);

private:
    struct Slot {
        std::string bytes;
        std::size_t span = SIZE_MAX; ///< the one that it holds, once read
        std::exception_ptr failure;
    };
    void readInTurn();
    void stop() noexcept;

    RecordFile& records_;
    const std::vector<RecordSpan> spans_;
    std::vector<Slot> slots_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t nextToRead_ = 0;
    std::size_t taking_ = 0; ///< the slots of the spans before it are free
    bool stopping_ = false;
    std::vector<std::thread> readers_;
};

} // namespace tables
