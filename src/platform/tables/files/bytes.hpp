/*
 * Reads and writes unsigned numbers of either byte order at a given place in a string, without
 * regard to the machine's own order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Unsigned numbers of up to eight bytes within a file's bytes. The caller sees to it that they lie inside.
namespace tables {

// Goes from the last byte to the first: 34 12 in hexadecimal gives 12, then 1234. The cast keeps
// bytes above 127 from being sign-extended.
inline std::uint64_t littleEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t number = 0;
    while (width-- > 0)
        number = number << 8 | static_cast<unsigned char>(bytes[at + width]);
    return number;
}

inline std::uint64_t bigEndian(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < width; ++i)
        number = number << 8 | static_cast<unsigned char>(bytes[at + i]);
    return number;
}

inline unsigned byteAt(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]);
}

// Overwrites in place and never lengthens the string; bits beyond `width` bytes are dropped.
inline void putLittleEndian(std::string& bytes, std::size_t at, std::size_t width, std::uint64_t number) {
    char* const first = &bytes[at];
    for (std::size_t i = 0; i < width; ++i, number >>= 8)
        first[i] = static_cast<char>(number);
}

inline void putBigEndian(std::string& bytes, std::size_t at, std::size_t width, std::uint64_t number) {
    for (char* const first = &bytes[at]; width-- > 0; number >>= 8)
        first[width] = static_cast<char>(number);
}

// Without a zero, `find` gives `npos` and everything is returned.
inline std::string_view upToZero(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

} // namespace tables
