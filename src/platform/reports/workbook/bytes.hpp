/*
 * Builds binary data in memory: every number goes through put, and the writing calls return the
 * object, so that a record can be written as one chain.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

namespace reports {

/// Binary output, least significant byte first.
class Bytes {
public:
    Bytes& u8(std::uint64_t number) { return put(number, 1); }
    Bytes& u16(std::uint64_t number) { return put(number, 2); }
    Bytes& u32(std::uint64_t number) { return put(number, 4); }
    Bytes& f64(double number) { return put(std::bit_cast<std::uint64_t>(number), 8); }

    Bytes& utf16(std::u16string_view text) {
        for (const char16_t unit : text)
            u16(unit);
        return *this;
    }

    Bytes& add(const Bytes& more) {
        data_ += more.data_;
        return *this;
    }

    /// Fills up to `size` bytes in all.
    Bytes& padTo(std::size_t size, char fill = 0) {
        // This also cuts what is longer, so size must not be below what is written already.
        data_.resize(size, fill);
        return *this;
    }

    std::size_t size() const { return data_.size(); }
    const std::string& data() const { return data_; }

private:
    // Takes the low count bytes and drops the rest: u16(0x1234) appends 0x34 and then 0x12.
    Bytes& put(std::uint64_t number, int count) {
        for (; count > 0; --count, number >>= 8)
            data_ += static_cast<char>(number & 0xFF);
        return *this;
    }

    std::string data_;
};

} // namespace reports
