#pragma once

#include <string_view>

// Texts as the files hold them: Windows-1252, one byte to a character.
namespace tables::codepage {

char upper(char letter);
char lower(char letter);

inline std::string_view trimRight(std::string_view bytes) {
    return bytes.substr(0, bytes.find_last_not_of(' ') + 1);
}

inline std::string_view trimLeft(std::string_view bytes) {
    const std::size_t first = bytes.find_first_not_of(' ');
    return bytes.substr(first == std::string_view::npos ? bytes.size() : first);
}

/// Compares as if the shorter text were filled up with blanks: below, at or above zero.
int compare(std::string_view a, std::string_view b);

} // namespace tables::codepage
