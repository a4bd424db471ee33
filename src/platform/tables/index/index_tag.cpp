/*
 * Translates between a tag's two-page header and the rules for building its keys, and applies
 * those rules to records. Decoding reads the header's fields and then compiles the key expression
 * and condition; if that compilation throws, the tag is still returned, but with a finding and
 * without being evaluable. Encoding passes its finished header back through decoding, so it
 * accepts only tags that can be evaluated. Building and checking keys rely on the compiled
 * expression, while search values can also be encoded from the padding alone.
 */
#include "platform/tables/index/index_tag.hpp"

#include "platform/tables/code_page.hpp"
#include "platform/tables/files/bytes.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

namespace tables {
namespace {

using Type = Value::Type;

// Set in each header that encode writes; decode looks only at the two options below.
constexpr unsigned usualOptions = 0x60;
constexpr unsigned uniqueOption = 1;
constexpr unsigned conditionOption = 8;

// Gives bytes whose plain byte order is the order of the numbers. Any length other than 1 or 4
// gets eight bytes written, so the length must then be at least 8.
std::string numberKey(double number, std::size_t length) {
    std::string key(length, '\0');
    if (length == 1) {
        key[0] = number != 0 ? 'T' : 'F';
    } else if (length == 4) {
        // Clamped first, because converting a double outside the range of the integer is
        // undefined. A NaN fails the comparison and becomes the lowest value; a fraction is cut
        // towards zero.
        const auto whole =
            static_cast<std::int32_t>(number > -0x1p31 ? std::min(number, 0x1p31 - 1) : -0x1p31);
        // Flipping the sign bit puts negatives first: -1 becomes 7F FF FF FF, 0 becomes 80 00 00
        // 00 and 1 becomes 80 00 00 01.
        putBigEndian(key, 0, 4, static_cast<std::uint32_t>(whole) ^ 0x80000000U);
    } else {
        const auto bits = std::bit_cast<std::uint64_t>(number);
        // Larger negatives have larger bits, so all of theirs are inverted, while others only gain
        // the top bit: -1.0 starts with 40 0F, 1.0 with BF F0. Negative zero is not below 0 and so
        // gets the same key as zero.
        putBigEndian(key, 0, 8, number < 0 ? ~bits : bits | std::uint64_t{1} << 63);
    }
    return key;
}

template <class Word>
Word wordAt(const char* at) {
    Word bytes = 0;
    // Copied because the address may not be aligned for a word.
    std::memcpy(&bytes, at, sizeof bytes);
    return bytes;
}

/// Whether the two runs of `length` bytes are the same: inline, eight bytes at a time and the last eight
/// overlapping those before, for the short keys that each entry of a pass is checked with.
bool sameBytes(const char* a, const char* b, std::size_t length) {
    if (length < 8) {
        if (length >= 4) // in two words of four, the second overlapping the first
            return wordAt<std::uint32_t>(a) == wordAt<std::uint32_t>(b) &&
                   wordAt<std::uint32_t>(a + length - 4) == wordAt<std::uint32_t>(b + length - 4);
        for (std::size_t at = 0; at < length; ++at)
            if (a[at] != b[at])
                return false;
        return true;
    }
    // Stops before the last eight bytes, which the return compares. For 20 bytes the words start
    // at 0, 8 and 12; for exactly 8 the loop does not run.
    for (std::size_t at = 0; at + 8 < length; at += 8)
        if (wordAt<std::uint64_t>(a + at) != wordAt<std::uint64_t>(b + at))
            return false;
    return wordAt<std::uint64_t>(a + length - 8) == wordAt<std::uint64_t>(b + length - 8);
}

bool isIntegerField(const Term& term) {
    return term.column && term.column->field.type == FieldType::Integer;
}

} // namespace

std::optional<IndexTag> IndexTag::decode(std::string name, PageOffset offset, std::string_view header,
                                         const Layout& layout) {
    // The second page holds the key expression, a zero byte, then the condition. The header must
    // be at least one page long, or substr throws.
    const std::string_view texts = header.substr(pageSize);
    const std::string_view key = upToZero(texts);
    const bool conditional = (header[14] & conditionOption) != 0;
    const std::size_t length = littleEndian(header, 12, 2);
    // A key expression as long as the whole text area has no zero after it. Refusing it also keeps
    // the start of the condition inside the area.
    if (length == 0 || length > longestKey || key.empty() || key.size() == texts.size())
        return std::nullopt;

    IndexTag tag;
    tag.declaration_ = {.name = std::move(name),
                        .key = trim(fromCodePage(key)),
                        .condition =
                            conditional ? trim(fromCodePage(upToZero(texts.substr(key.size() + 1)))) : "",
                        .unique = (header[14] & uniqueOption) != 0,
                        .descending = littleEndian(header, 502, 2) != 0};
    tag.offset_ = offset;
    // Set before compiling, so that a tag whose expression fails still knows its key length.
    tag.format_.length = length;
    try {
        tag.compileFor(layout, codepage::trimRight(upToZero(header.substr(494, 8))));
    } catch (const Error& error) {
        // A table of another version than the tag lacks its field, which no rebuild of the tags can mend.
        const auto* missing = dynamic_cast<const MissingField*>(&error);
        tag.finding_ = Finding{"This program cannot keep its tag " + tag.declaration_.name + " up to date. " +
                                   error.what(),
                               missing ? Finding::Mend::UpdateStructure : Finding::Mend::IndexAgain,
                               missing ? missing->field() : ""};
    }
    // Keys of another length than the expression gives would never be found.
    if (tag.evaluable() && tag.key_.isText() && length != keyLength(tag.key_))
        return std::nullopt;
    return tag;
}

void IndexTag::compileFor(const Layout& layout, std::string_view sortSequence) {
    key_ = compile(declaration_.key, layout);
    condition_ = Condition(declaration_.condition, layout);
    // The sort sequence matters only for text keys; the name is compared without regard to case.
    if (key_.isText() && !sortSequence.empty() && upper(sortSequence) != "MACHINE")
        throw Error("It has the sort sequence " + fromCodePage(sortSequence) + ".");
    // A wrong text length is left for decode to refuse. Other keys need 1 byte for logicals or 8
    // for the rest, and an integer field may also have 4.
    const bool properLength =
        key_.isText() || format_.length == keyLength(key_) || (format_.length == 4 && isIntegerField(key_));
    if (!properLength || key_.type == Type::DateTime)
        throw Error("Its keys are of an unknown kind.");
    format_.padding = key_.isText() ? ' ' : '\0';
}

std::string IndexTag::encode(const Tag& tag, const Layout& layout) {
    const std::string key = toCodePage(tag.key) + '\0';
    const std::string condition = toCodePage(tag.condition) + '\0';
    std::string header(pageSize, '\0');
    // Capped because the field has two bytes: a width of 65546 would otherwise leave 10 in them
    // and look valid.
    putLittleEndian(header, 12, 2, std::min<std::size_t>(keyLength(compile(tag.key, layout)), 0xFFFF));
    header[14] = static_cast<char>(usualOptions | (tag.unique ? uniqueOption : 0) |
                                   (tag.condition.empty() ? 0 : conditionOption));
    header[15] = 1;
    putLittleEndian(header, 502, 2, tag.descending ? 1 : 0);
    putLittleEndian(header, 504, 2, key.size());
    putLittleEndian(header, 506, 2, condition.size());
    putLittleEndian(header, 510, 2, key.size());
    header += key + condition;
    // Taken before the resize, which would cut off texts that are too long.
    const bool fits = header.size() <= tagHeaderSize;
    header.resize(tagHeaderSize);

    const std::optional<IndexTag> decoded = decode(tag.name, 0, header, layout);
    if (!fits || !decoded || !decoded->evaluable())
        throw Error("The table " + pathText(layout.file()) + " cannot have the tag " + tag.name + ". " +
                    (fits && decoded ? decoded->finding()->found : "Its key is empty or too long."));
    return header;
}

void IndexTag::guessPadding(std::string_view key) {
    // A number such as 1 in four bytes starts with 80, which is not printable, and so gets zero
    // padding. Zeros after the first byte do not rule out text.
    const bool printable =
        std::ranges::all_of(key, [](char byte) { return byte == 0 || (byte >= ' ' && byte <= '~'); });
    format_.padding = printable && !key.starts_with('\0') ? ' ' : '\0';
}

std::size_t IndexTag::keyLength(const Term& term) {
    return term.isText() ? term.width : term.type == Type::Logical ? 1 : 8;
}

void IndexTag::writeKey(const Term& term, std::size_t length, const RecordView& record, char* key) {
    if (term.isText()) {
        const std::size_t written = term.text(record).copy(key, length);
        std::memset(key + written, ' ', length - written);
    } else {
        numberKey(term.number(record), length).copy(key, length);
    }
}

std::string IndexTag::keyOf(const RecordView& record) const {
    std::string key(format_.length, '\0');
    writeKey(record, key.data());
    return key;
}

std::optional<std::string> IndexTag::entryKey(const RecordView& record) const {
    return includes(record) ? std::optional(keyOf(record)) : std::nullopt;
}

bool IndexTag::holds(const RecordView& record, std::string_view key, std::string& scratch) const {
    // Equal lengths are needed below, where positions in the key are bounded by its own size.
    if (key.size() != format_.length || !includes(record))
        return false;
    if (key_.isText()) {
        // Compared where the texts lie, without copying them: the key is the texts joined, cut or padded with
        // blanks. Each is taken, as joining them would.
        const std::span<const Term::Text> texts =
            key_.joins.empty() ? std::span(&key_.text, 1) : std::span(key_.joins);
        std::size_t at = 0;
        bool same = true;
        for (const Term::Text& each : texts) {
            // Cut to the room left, so the position never passes the key's end, and texts beyond
            // it become empty.
            const std::string_view text = each(record).substr(0, key.size() - at);
            same = same && sameBytes(key.data() + at, text.data(), text.size());
            at += text.size();
        }
        // With the texts AB and C, the key "ABC  " matches: three bytes are compared and the last
        // two must be blanks.
        return same && codepage::trimRight(key.substr(at)).empty();
    }
    scratch.resize(format_.length);
    writeKey(record, scratch.data());
    return scratch == key;
}

std::string IndexTag::leadingBytes(const Value& value) const {
    const bool isText = value.type() == Type::Text;
    // Without a usable expression, only the padding tells whether the tag holds texts.
    if (evaluable() ? value.type() != key_.type : isText != (format_.padding == ' '))
        throw Error("The value \"" + value.display() + "\" is not of the type of the tag " +
                    declaration_.name + ".");
    if (!isText) {
        // In a tag of four-byte keys, 2 gives four bytes, but 2.5 gives eight and so matches no
        // key instead of being cut to 2.
        const double number = asNumber(value);
        // No key begins with more bytes than it has.
        return numberKey(number, format_.length == 1 || (format_.length == 4 && number == roundTo(number, 0))
                                     ? format_.length
                                     : 8);
    }
    std::string bytes = toCodePage(value.text());
    // Only surplus blanks are dropped. With keys of 4 bytes, AB and four blanks shrink to 4 bytes,
    // but ABCDEF keeps all 6 and matches no key.
    if (bytes.size() > format_.length)
        bytes.resize(std::max(format_.length, codepage::trimRight(bytes).size()));
    return bytes;
}

} // namespace tables
