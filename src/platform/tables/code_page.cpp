/*
 * Fills, at compile time, two tables that give each of the 256 bytes its capital and its small
 * letter, which the header's inline functions look up. Letters 32 apart are computed, the odd ones
 * go through two parallel strings, and a byte without another case maps to itself.
 */
#include "platform/tables/code_page.hpp"

#include <algorithm>

namespace tables::codepage {
namespace {

// The letters whose two cases are not 32 apart.
constexpr std::string_view oddCapitals = "\x8A\x8C\x8E\x9F";
// Must stay in step with `oddCapitals`: the place found in one string picks the letter from the
// other.
constexpr std::string_view oddSmalls = "\x9A\x9C\x9E\xFF";

// 0xD7 is the multiplication sign and 0xF7, 32 above it, the division sign, so neither has another
// case.
constexpr bool isPlainCapital(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
}

constexpr char translate(char letter, std::string_view from, std::string_view to) {
    const std::size_t at =
        static_cast<unsigned char>(letter) < 0x80 ? std::string_view::npos : from.find(letter);
    return at == std::string_view::npos ? letter : to[at];
}

constexpr char capitalOf(char letter) {
    const int capital = static_cast<unsigned char>(letter) - 32;
    return isPlainCapital(capital) ? static_cast<char>(capital) : translate(letter, oddSmalls, oddCapitals);
}

constexpr char smallOf(char letter) {
    const int code = static_cast<unsigned char>(letter);
    return isPlainCapital(code) ? static_cast<char>(code + 32) : translate(letter, oddCapitals, oddSmalls);
}

constexpr std::array<char, 256> everyByte(char (*change)(char)) {
    std::array<char, 256> changed{};
    for (int code = 0; code < 256; ++code)
        changed[static_cast<std::size_t>(code)] = change(static_cast<char>(code));
    return changed;
}

} // namespace

constinit const std::array<char, 256> capitals = everyByte(capitalOf);
constinit const std::array<char, 256> smalls = everyByte(smallOf);

} // namespace tables::codepage
