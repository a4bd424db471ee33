#pragma once

#include "platform/geo/waiting.hpp"

#include <utility>

namespace support {

/// One of the program's time limits, set otherwise for as long as this lives.
class Patience {
public:
    using Limit = std::chrono::milliseconds geo::Patience::*;

    Patience(Limit limit, std::chrono::milliseconds value)
        : limit_(limit), kept_(std::exchange(geo::patience().*limit, value)) {}
    ~Patience() { geo::patience().*limit_ = kept_; }
    Patience(const Patience&) = delete;
    Patience& operator=(const Patience&) = delete;

private:
    Limit limit_;
    std::chrono::milliseconds kept_;
};

} // namespace support
