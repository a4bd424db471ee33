/*
 * Converts between UTF-8 and the one-byte code page, and measures, cuts, pads and compares texts.
 * UTF-8 is walked by takeCharacter, which shortens the view it is given, so that callers count the
 * steps or tell the bytes taken from the sizes before and after. Pure ASCII skips that walk in
 * both conversions. A change of letter case goes through the code page byte and back, and leaves
 * characters without such a byte as they were.
 */
#include "platform/tables/text.hpp"

#include "platform/tables/code_page.hpp"

#include <algorithm>
#include <array>

namespace tables {
namespace {

// The characters of bytes 0x80 to 0x9F. The five unassigned bytes stand for themselves, so that they survive.
constexpr std::array<char32_t, 32> highCharacters{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The plain letters nearest to the characters from U+0100 on.
constexpr std::string_view nearestLetters =
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIiIiJjKkkLlLlLlL"
    "lLlNnNnNnnNnOoOoOoOoRrRrRrSsSsSsSsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs";

// Gathers the bits of all bytes; one byte of 0x80 or more is enough to lift the result out of the
// range. An empty text counts as ASCII.
bool isAscii(std::string_view text) {
    unsigned char bits = 0;
    for (const char byte : text)
        bits |= static_cast<unsigned char>(byte);
    return bits < 0x80;
}

/// Takes the first character off `text`. A byte that begins no proper sequence counts as one character.
char32_t takeCharacter(std::string_view& text) {
    // The text must not be empty, as front has no byte to give then; the callers' loops test for
    // that.
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // A lead of 0xE2 announces two more bytes. ASCII and a stray 0x80 to 0xBF announce none and
    // stand for themselves.
    const std::size_t following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (following == 0 || following > text.size())
        return lead;
    // The mask leaves the lead's own share of the number. For E2 82 AC it is 0x0F, and the value
    // grows from 2 to 0x82 to 0x20AC.
    char32_t character = lead & (0x3FU >> following);
    for (const char byte : text.substr(0, following)) {
        if ((byte & 0xC0) != 0x80)
            return lead;
        character = character << 6 | (byte & 0x3F);
    }
    // The following bytes are taken only once all have passed, so a broken sequence gives up its
    // lead alone and the next call starts right after it.
    text.remove_prefix(following);
    return character;
}

/// The character's byte in the code page, or -1.
int byteOf(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    const auto found = std::ranges::find(highCharacters, character);
    // The place in the table gives the byte: 0x20AC stands first and becomes 0x80, 0x0160 stands
    // at index 10 and becomes 0x8A.
    return found == highCharacters.end() ? -1 : 0x80 + static_cast<int>(found - highCharacters.begin());
}

void appendCharacterOf(char byte, std::string& text) {
    char32_t character = static_cast<unsigned char>(byte);
    if (character < 0x80) {
        text += byte;
        return;
    }
    if (character < 0xA0)
        character = highCharacters[character - 0x80];
    // Two bytes reach up to 0x7FF, so 0xE9 becomes C3 A9. No character of the code page needs more
    // than three.
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
}

/// Passes each character of the code page through `change`, and keeps the others.
template <class Change>
std::string changeCase(std::string_view text, Change change) {
    std::string changed;
    changed.reserve(text.size());
    while (!text.empty()) {
        // The view from before the step gives back the exact bytes of a character that has no
        // place in the code page.
        const std::string_view before = text;
        if (const int byte = byteOf(takeCharacter(text)); byte >= 0)
            appendCharacterOf(change(static_cast<char>(byte)), changed);
        else
            changed += before.substr(0, before.size() - text.size());
    }
    return changed;
}

} // namespace

std::string toCodePage(std::string_view text) {
    if (isAscii(text))
        return std::string(text);
    std::string bytes;
    while (!text.empty()) {
        const char32_t character = takeCharacter(text);
        // The code page comes first, so 0x0160 keeps its own byte. 0x010D has none, and takes the
        // "c" at index 13 of the nearest letters.
        if (const int byte = byteOf(character); byte >= 0)
            bytes += static_cast<char>(byte);
        else if (character >= 0x100 && character - 0x100 < nearestLetters.size())
            bytes += nearestLetters[character - 0x100];
        else
            bytes += '?';
    }
    return bytes;
}

std::string fromCodePage(std::string_view bytes) {
    if (isAscii(bytes))
        return std::string(bytes);
    std::string text;
    for (const char byte : bytes)
        appendCharacterOf(byte, text);
    return text;
}

std::size_t length(std::string_view text) {
    std::size_t count = 0;
    for (; !text.empty(); ++count)
        takeCharacter(text);
    return count;
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

std::string trimRight(std::string_view text) {
    return std::string(codepage::trimRight(text));
}

std::string trim(std::string_view text) {
    return trimRight(codepage::trimLeft(text));
}

std::string upper(std::string_view text) {
    return changeCase(text, codepage::upper);
}

std::string lower(std::string_view text) {
    return changeCase(text, codepage::lower);
}

std::string proper(std::string_view text) {
    // The flag lives from letter to letter, so the letters must come in order. Only a blank begins
    // a word: "smith-jones" becomes "Smith-jones".
    return changeCase(text, [wordBegins = true](char letter) mutable {
        const char changed = wordBegins ? codepage::upper(letter) : codepage::lower(letter);
        wordBegins = letter == ' ';
        return changed;
    });
}

std::string left(std::string_view text, std::size_t count) {
    std::string_view rest = text;
    for (; count > 0 && !rest.empty(); --count)
        takeCharacter(rest);
    // What the walk left over is taken off the end, so the cut never falls inside a character. A
    // count past the end gives the whole text.
    return std::string(text.substr(0, text.size() - rest.size()));
}

std::string padRight(std::string_view text, std::size_t width, char fill) {
    std::string padded = left(text, width);
    // The subtraction cannot wrap round, because left has already cut the text to at most `width`
    // characters.
    padded.append(width - length(padded), fill);
    return padded;
}

// A text that is too long loses its right end here too: "12345" in three characters gives "123".
std::string padLeft(std::string_view text, std::size_t width, char fill) {
    std::string padded = left(text, width);
    padded.insert(0, width - length(padded), fill);
    return padded;
}

int compareText(std::string_view a, std::string_view b) {
    // Characters that come down to the same byte compare as equal, as do two that both become "?".
    return codepage::compare(toCodePage(a), toCodePage(b));
}

} // namespace tables
