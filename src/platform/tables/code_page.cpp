#include "platform/tables/code_page.hpp"

#include <algorithm>

namespace tables::codepage {
namespace {

// The letters whose two cases are not 32 apart.
constexpr std::string_view oddCapitals = "\x8A\x8C\x8E\x9F";
constexpr std::string_view oddSmalls = "\x9A\x9C\x9E\xFF";

bool isPlainCapital(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7);
}

char translate(char letter, std::string_view from, std::string_view to) {
    const std::size_t at =
        static_cast<unsigned char>(letter) < 0x80 ? std::string_view::npos : from.find(letter);
    return at == std::string_view::npos ? letter : to[at];
}

int compareWithBlanks(std::string_view rest) {
    rest = trimLeft(rest);
    return rest.empty() ? 0 : static_cast<unsigned char>(rest.front()) - ' ';
}

} // namespace

char upper(char letter) {
    const int capital = static_cast<unsigned char>(letter) - 32;
    return isPlainCapital(capital) ? static_cast<char>(capital) : translate(letter, oddSmalls, oddCapitals);
}

char lower(char letter) {
    const int code = static_cast<unsigned char>(letter);
    return isPlainCapital(code) ? static_cast<char>(code + 32) : translate(letter, oddCapitals, oddSmalls);
}

int compare(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    if (const int order = a.substr(0, common).compare(b.substr(0, common)))
        return order;
    return compareWithBlanks(a.substr(common)) - compareWithBlanks(b.substr(common));
}

} // namespace tables::codepage
