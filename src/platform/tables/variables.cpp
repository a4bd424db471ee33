/*
 * Keeps variables under lower-case names, and turns them to and from the entries of a variable
 * file, each a fixed header followed by the value's bytes. Restoring keeps an entry's bytes beside
 * the decoded value, and setting the variable drops them, so that saving encodes only what has no
 * such bytes. The sorted map gives the order of the names and of the saved file.
 */
#include "platform/tables/variables.hpp"

#include "platform/tables/files/bytes.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/whole_file.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <bit>

namespace tables {
namespace {

constexpr std::size_t headerSize = 32;
constexpr std::size_t longestName = 10;
// One more for the closing zero makes 0xFFFF, the largest size that the header's two bytes can
// hold.
constexpr std::size_t longestText = 0xFFFE;
constexpr char endOfFile = 0x1A;

// The high bit, which encode sets, is masked off to leave the letter. The header must be known to
// be whole before this is called.
char typeOf(std::string_view stored) {
    return static_cast<char>(stored[11] & 0x7F);
}

/// The bytes of the variable with which `rest` begins.
std::string_view firstVariable(std::string_view rest, const Path& file) {
    if (rest.size() < headerSize)
        throw Damaged(file, "it is cut short");
    const char type = typeOf(rest);
    if (std::string_view("CNDL").find(type) == std::string_view::npos)
        throw Damaged(file, "a variable is of no known type");
    // Only a text tells its size in the header, closing zero included: "abc" has 4 there, and
    // takes 36 bytes in all.
    const std::size_t size = headerSize + (type == 'C' ? littleEndian(rest, 16, 2) : type == 'L' ? 1 : 8);
    if (rest.size() < size)
        throw Damaged(file, "it is cut short");
    return rest.substr(0, size);
}

Value decode(std::string_view stored) {
    const std::string_view bytes = stored.substr(headerSize);
    // The last byte, the closing zero, is left off. With a stored size of 0 the count wraps round
    // to the largest, and substr still gives an empty text.
    if (typeOf(stored) == 'C')
        return fromCodePage(bytes.substr(0, bytes.size() - 1));
    if (typeOf(stored) == 'L')
        return bytes[0] != 0;
    const auto number = std::bit_cast<double>(littleEndian(bytes, 0, 8));
    if (typeOf(stored) == 'N')
        return number;
    // A date is stored as a day number in a double. The bounds keep the cast within 32 bits, and
    // whatever fails them, NaN included, becomes the empty date.
    return number > 0 && number < 1e9 ? Date::fromJulian(static_cast<std::int32_t>(number)) : Date();
}

std::string encode(const std::string& name, const Value& value) {
    std::string stored = toCodePage(upper(name));
    if (stored.size() > longestName)
        throw Error("The name of the variable " + name + " is too long to be saved.");
    // The rest of the header is filled with zeros. As the name has at most 10 bytes, one zero
    // always stands between it and the type, and ends it for restore.
    stored.resize(headerSize);
    const auto finish = [&](char type, std::size_t format, std::string_view bytes) {
        stored[11] = static_cast<char>(type | 0x80);
        putLittleEndian(stored, 16, 2, format);
        return stored.append(bytes);
    };
    const auto bytesOf = [](double number) {
        std::string bytes(8, '\0');
        putLittleEndian(bytes, 0, 8, std::bit_cast<std::uint64_t>(number));
        return bytes;
    };

    switch (value.type()) {
    case Value::Type::Text: {
        const std::string text = toCodePage(value.text());
        if (text.size() > longestText)
            throw Error("The text of the variable " + name + " is too long to be saved.");
        return finish('C', text.size() + 1, text + '\0');
    }
    case Value::Type::Number: {
        std::size_t decimals = 0;
        // Looks for the fewest decimals, up to 8, that give the number unchanged. 2.5 needs one,
        // which makes the width 12 and the format 0x010C.
        while (decimals < 8 && roundTo(value.number(), static_cast<int>(decimals)) != value.number())
            ++decimals;
        const std::size_t width = decimals == 0 ? 10 : 11 + decimals;
        return finish('N', width | decimals << 8, bytesOf(value.number()));
    }
    case Value::Type::Logical:
        return finish('L', 1, std::string(1, value.logical() ? '\1' : '\0'));
    // A date-time comes here as well, and is saved as its date alone.
    default:
        return finish('D', 1, bytesOf(value.date().julian()));
    }
}

} // namespace

bool Variables::has(std::string_view name) const {
    return entries_.contains(lower(name));
}

const Value& Variables::get(std::string_view name) const {
    const auto found = entries_.find(lower(name));
    if (found == entries_.end())
        throw Error("Variable " + std::string(name) + " is not found.");
    return found->second.value;
}

void Variables::set(std::string_view name, Value value) {
    // The new entry has no stored bytes, which is what makes save encode the value.
    entries_[lower(name)] = {std::move(value)};
}

void Variables::release(std::string_view name) {
    entries_.erase(lower(name));
}

std::vector<std::string> Variables::names() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (const auto& [name, entry] : entries_)
        names.push_back(name);
    return names;
}

void Variables::restore(const Path& file) {
    const std::string bytes = readWholeFile(file);
    // Filled apart from the entries, so that a damaged variable further on throws before anything
    // has changed.
    std::map<std::string, Entry> restored;
    // Reading ends at the end mark or, without one, at the end of the bytes.
    for (std::string_view rest = bytes; !rest.empty() && rest.front() != endOfFile;) {
        const std::string_view stored = firstVariable(rest, file);
        restored[lower(fromCodePage(upToZero(stored.substr(0, 11))))] = {decode(stored), std::string(stored)};
        rest.remove_prefix(stored.size());
    }
    // Merging brings over only the names that the file did not have, so the file's values win over
    // those held before.
    restored.merge(entries_);
    entries_ = std::move(restored);
}

void Variables::save(const Path& file, std::string_view prefix, FileSystem* files) const {
    const std::string wanted = lower(prefix);
    // The whole content is put together first; a name or text too long to be saved throws before
    // the file is touched.
    std::string bytes;
    for (const auto& [name, entry] : entries_)
        if (name.starts_with(wanted))
            bytes += entry.stored.empty() ? encode(name, entry.value) : entry.stored;
    writeWholeFile(file, bytes + endOfFile, files);
}

} // namespace tables
