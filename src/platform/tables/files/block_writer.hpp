#pragma once

#include "platform/tables/files/file_system.hpp"

namespace tables {

/// Gathers small writes that follow one another into large ones. Nothing is sure to be written before
/// `drain`.
class BlockWriter {
public:
    BlockWriter(File& file, std::uint64_t offset) : file_(file), start_(offset) {}

    std::uint64_t offset() const { return start_ + gathered_.size(); }

    void moveTo(std::uint64_t next) {
        if (next == offset())
            return;
        drain();
        start_ = next;
    }

    void write(std::string_view bytes) {
        gathered_ += bytes;
        if (gathered_.size() >= blockSize)
            drain();
    }

    void drain() {
        if (!gathered_.empty())
            file_.write(start_, gathered_);
        start_ += gathered_.size();
        gathered_.clear();
    }

private:
    static constexpr std::size_t blockSize = 256 * 1024;

    File& file_;
    std::uint64_t start_;
    std::string gathered_;
};

} // namespace tables
