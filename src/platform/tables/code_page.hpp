#pragma once

#include <array>
#include <string_view>

// Texts as the files hold them: Windows-1252, one byte to a character.
namespace tables::codepage {

/// Each byte's capital and small letter, by the byte's unsigned value.
extern const std::array<char, 256> capitals;
extern const std::array<char, 256> smalls;

inline char upper(char letter) {
    return capitals[static_cast<unsigned char>(letter)];
}

inline char lower(char letter) {
    return smalls[static_cast<unsigned char>(letter)];
}

inline std::string_view trimRight(std::string_view bytes) {
    return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

inline std::string_view trimLeft(std::string_view bytes) {
    const std::size_t first = bytes.find_first_not_of(' ');
    return bytes.substr(first == std::string_view::npos ? bytes.size() : first);
}

/// Compares as if the shorter text were filled up with blanks: below, at or above zero. Inline, since a
/// filter compares a few bytes of every record.
inline int compare(std::string_view a, std::string_view b) {
    const std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t at = 0; at < common; ++at)
        if (a[at] != b[at])
            return static_cast<unsigned char>(a[at]) - static_cast<unsigned char>(b[at]);
    const auto beyond = [](std::string_view rest) {
        rest = trimLeft(rest);
        return rest.empty() ? 0 : static_cast<unsigned char>(rest.front()) - ' ';
    };
    return beyond(a.substr(common)) - beyond(b.substr(common));
}

} // namespace tables::codepage
