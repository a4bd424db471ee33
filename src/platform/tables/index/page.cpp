/*
 * Turns the 512 bytes of an index page into a Page, whose keys stand at full length, and back
 * again. Page::decode reads the common heading, hands the rest to decodeInner or decodeLeaf, and
 * then requires the entries to ascend strictly. Page::encode writes inner pages itself and passes
 * leaves through a LeafEncoder, which may also be filled directly, one ascending entry at a time.
 * In a leaf, packed entries grow upwards from byte 24 while the stored parts of the keys grow
 * downwards from the page's end, and the page is full when the two would meet.
 */
#include "platform/tables/index/page.hpp"

#include "platform/tables/files/bytes.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace tables {
namespace {

constexpr unsigned rootKind = 1;
constexpr unsigned leafKind = 2;
constexpr std::size_t innerStart = 12;
constexpr std::size_t leafStart = 24;

// The width must stay below 64, since a wider shift is undefined; 4 bits give 0xF.
std::uint64_t maskOf(std::size_t bits) {
    return (std::uint64_t{1} << bits) - 1;
}

void putHeading(std::string& bytes, unsigned kind, std::size_t count, PageOffset left, PageOffset right) {
    putLittleEndian(bytes, 0, 2, kind);
    putLittleEndian(bytes, 2, 2, count);
    putLittleEndian(bytes, 4, 4, left);
    putLittleEndian(bytes, 8, 4, right);
}

// Each entry is the full key, then the record number and the child's offset, both big-endian,
// unlike the little-endian heading. An inner page without entries is refused, for it would lead
// nowhere.
bool decodeInner(std::string_view bytes, std::size_t count, Page& page) {
    const std::size_t length = page.format.length;
    if (count == 0 || count > Page::innerCapacity(page.format))
        return false;
    for (std::size_t i = 0, at = innerStart; i < count; ++i, at += length + 8)
        page.insert(i, {bytes.substr(at, length), bigEndian(bytes, at + length, 4)},
                    static_cast<PageOffset>(bigEndian(bytes, at + length + 4, 4)));
    return true;
}

// Rebuilds each key from three parts: the start it shares with the key before, the bytes stored
// for it, and the padding left off its end. The bytes must be a whole page, since offsets are
// checked against pageSize and not against their length.
bool decodeLeaf(std::string_view bytes, std::size_t count, Page& page) {
    if (count == 0)
        return true;
    const std::size_t length = page.format.length;
    const std::size_t recordBits = byteAt(bytes, 20);
    const std::size_t sharedBits = byteAt(bytes, 21);
    const std::size_t trailingBits = byteAt(bytes, 22);
    const std::size_t entrySize = byteAt(bytes, 23);
    const std::size_t entriesEnd = leafStart + count * entrySize;
    // This has to come before the masks are worked out: at most 7 bytes an entry keeps every width
    // at 56 bits or less, which maskOf can shift by.
    if (entrySize == 0 || entrySize > 7 || recordBits + sharedBits + trailingBits > entrySize * 8 ||
        entriesEnd > pageSize)
        return false;
    // The masks repeat the widths, which a few damaged bytes would hardly keep in step.
    if (littleEndian(bytes, 14, 4) != (maskOf(recordBits) & 0xFFFFFFFF) ||
        byteAt(bytes, 18) != (maskOf(sharedBits) & 0xFF) ||
        byteAt(bytes, 19) != (maskOf(trailingBits) & 0xFF))
        return false;

    page.narrowestEntry = std::min(page.narrowestEntry, entrySize);
    // Filling with padding first means that the trailing part of a key needs no writing below.
    page.keys.assign(count * length, page.format.padding);
    page.records.resize(count);
    std::size_t keysStart = pageSize;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t item = littleEndian(bytes, leafStart + i * entrySize, entrySize);
        const std::size_t shared = item >> recordBits & maskOf(sharedBits);
        const std::size_t trailing = item >> (recordBits + sharedBits) & maskOf(trailingBits);
        // The sum is tested first so that the subtraction cannot wrap. The first key has none
        // before it to share with, and stored bytes may not run down into the entries. With a
        // length of 10, 3 shared and 4 trailing, 3 bytes are stored.
        if (shared + trailing > length || (i == 0 && shared != 0) ||
            length - shared - trailing > keysStart - entriesEnd)
            return false;
        const std::size_t stored = length - shared - trailing;
        keysStart -= stored;
        char* const key = &page.keys[i * length];
        if (shared != 0)
            std::memcpy(key, key - length, shared);
        std::memcpy(key + shared, bytes.data() + keysStart, stored);
        page.records[i] = static_cast<RecordNumber>(item & maskOf(recordBits));
        if (page.records[i] == 0)
            return false;
    }
    // And the free room must be what the keys left.
    return littleEndian(bytes, 12, 2) == keysStart - entriesEnd;
}

// These two run for every key of every tag that is built, so they take eight bytes at a time.

std::uint64_t eightBytes(const char* bytes) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// The first differing byte is the lowest one of a little-endian word, so the zero bits below the
// difference, divided by 8, count the equal bytes. ABCDEFGH and ABCXEFGH differ first at bit 26,
// which gives 3.
std::size_t sharedLength(std::string_view a, std::string_view b) {
    const std::size_t most = std::min(a.size(), b.size());
    std::size_t length = 0;
    for (; length + 8 <= most; length += 8)
        if (const std::uint64_t differing = eightBytes(&a[length]) ^ eightBytes(&b[length]))
            return length + std::countr_zero(differing) / 8;
    while (length < most && a[length] == b[length])
        ++length;
    return length;
}

// Works from the end, where the last byte is the highest of its word. SMITH padded with spaces to
// 10 has 41 zero bits above the first difference, so 5 bytes are dropped and 5 remain. A key of
// nothing but padding gives 0, because npos + 1 wraps to it.
std::size_t unpaddedLength(std::string_view key, char padding) {
    const std::uint64_t padded = 0x0101010101010101U * static_cast<unsigned char>(padding);
    for (; key.size() >= 8; key.remove_suffix(8))
        if (const std::uint64_t differing = eightBytes(&key[key.size() - 8]) ^ padded)
            return key.size() - std::countl_zero(differing) / 8;
    return key.find_last_not_of(padding) + 1;
}

} // namespace

std::optional<Page> Page::decode(std::string_view bytes, KeyFormat format) {
    Page page{.format = format,
              .leaf = (bytes[0] & leafKind) != 0,
              .root = (bytes[0] & rootKind) != 0,
              .left = static_cast<PageOffset>(littleEndian(bytes, 4, 4)),
              .right = static_cast<PageOffset>(littleEndian(bytes, 8, 4))};
    const std::size_t count = littleEndian(bytes, 2, 2);
    if (!(page.leaf ? decodeLeaf(bytes, count, page) : decodeInner(bytes, count, page)))
        return std::nullopt;
    // Searches rely on this order. Equal keys may follow each other only with rising record
    // numbers, so a repeated entry is refused too.
    for (std::size_t i = 1; i < count; ++i)
        if (!(page[i - 1] < page[i]))
            return std::nullopt;
    return page;
}

// A page may hold too much while it is being changed, so fitting is judged only here. A leaf's
// room depends on how well its keys compress, and the encoder finds that out entry by entry.
std::optional<std::string> Page::encode() const {
    if (leaf) {
        LeafEncoder encoder(format, narrowestEntry);
        for (std::size_t i = 0; i < size(); ++i)
            if (!encoder.add((*this)[i]))
                return std::nullopt;
        return encoder.finish(root, left, right);
    }
    if (size() > innerCapacity(format))
        return std::nullopt;
    std::string bytes(pageSize, '\0');
    putHeading(bytes, root ? rootKind : 0, size(), left, right);
    for (std::size_t i = 0, at = innerStart; i < size(); ++i, at += format.length + 8) {
        (*this)[i].key.copy(&bytes[at], format.length);
        putBigEndian(bytes, at + format.length, 4, records[i]);
        putBigEndian(bytes, at + format.length + 4, 4, children[i]);
    }
    return bytes;
}

// For keys of 10 bytes this is 500 / 18, so 27 entries.
std::size_t Page::innerCapacity(KeyFormat format) {
    return (pageSize - innerStart) / (format.length + 8);
}

// Gives size() when every entry is below the one sought. In an inner page the result is the child
// to go down to, since each entry there is the last one under its child.
std::size_t Page::lowerBound(Entry entry) const {
    std::size_t low = 0;
    for (std::size_t high = size(); low < high;) {
        const std::size_t middle = (low + high) / 2;
        if ((*this)[middle] < entry)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The key must be exactly format.length bytes, or every later key would be read from the wrong
// place. Entries taken from this page earlier view its keys and must not be used afterwards.
void Page::insert(std::size_t at, Entry entry, PageOffset child) {
    keys.insert(at * format.length, entry.key);
    records.insert(records.begin() + at, static_cast<RecordNumber>(entry.record));
    if (!leaf)
        children.insert(children.begin() + at, child);
}

void Page::erase(std::size_t at) {
    keys.erase(at * format.length, format.length);
    records.erase(records.begin() + at);
    if (!leaf)
        children.erase(children.begin() + at);
}

// Of 5 entries, 3 stay and 2 move. This page keeps its links and its root flag, while the new one
// has neither until the caller sets them.
Page Page::splitOff() {
    const std::size_t kept = (size() + 1) / 2;
    Page later{.format = format, .leaf = leaf};
    for (std::size_t i = kept; i < size(); ++i)
        later.insert(i - kept, (*this)[i], leaf ? noPage : children[i]);
    keys.resize(kept * format.length);
    records.resize(kept);
    children.resize(leaf ? 0 : kept);
    return later;
}

// Both counts run from 0 to the key length, so its bit width holds either: 4 bits for a length of
// 10.
LeafEncoder::LeafEncoder(KeyFormat format, std::size_t narrowestEntry)
    : format_(format), countBits_(std::bit_width(format.length)), narrowestEntry_(narrowestEntry),
      entrySize_(narrowestEntry), bytes_(pageSize, '\0') {}

// Nothing changes when this returns false, so the caller can finish the leaf and add the same
// entry to the next one.
bool LeafEncoder::add(Entry entry) {
    const std::string_view bare = entry.key.substr(0, unpaddedLength(entry.key, format_.padding));
    // The shared part may reach into the padding, which is already counted as trailing, so it is
    // cut to the bare key; otherwise the stored length would wrap below zero.
    const std::size_t shared = std::min(sharedLength(entry.key, last_.key), bare.size());
    const std::size_t stored = bare.size() - shared;
    // All entries of a leaf have one width, so a large record number widens the earlier ones as
    // well, and the room is checked for all of them at the new width. With 4-bit counts, record
    // 300 needs 17 bits and 3 bytes, record 70000 needs 25 bits and 4 bytes.
    const std::size_t entrySize =
        std::max<std::size_t>(entrySize_, (std::bit_width(entry.record) + 2 * countBits_ + 7) / 8);
    if (leafStart + (items_.size() + 1) * entrySize + stored > keysStart_)
        return false;
    entrySize_ = entrySize;
    keysStart_ -= stored;
    bare.copy(bytes_.data() + keysStart_, stored, shared);
    items_.push_back({static_cast<RecordNumber>(entry.record), static_cast<std::uint8_t>(shared),
                      static_cast<std::uint8_t>(format_.length - bare.size())});
    // last_ views this copy, so the caller's key need not outlive the call.
    lastKey_.assign(entry.key);
    last_ = {lastKey_, entry.record};
    return true;
}

// Entries are packed only now, because their width is not settled until the last one is in.
std::string LeafEncoder::finish(bool root, PageOffset left, PageOffset right) {
    const std::size_t recordBits = entrySize_ * 8 - 2 * countBits_;
    putHeading(bytes_, leafKind | (root ? rootKind : 0), items_.size(), left, right);
    putLittleEndian(bytes_, 12, 2, keysStart_ - leafStart - items_.size() * entrySize_);
    putLittleEndian(bytes_, 14, 4, maskOf(recordBits));
    bytes_[18] = bytes_[19] = static_cast<char>(maskOf(countBits_));
    bytes_[20] = static_cast<char>(recordBits);
    bytes_[21] = bytes_[22] = static_cast<char>(countBits_);
    bytes_[23] = static_cast<char>(entrySize_);
    std::size_t at = leafStart;
    for (const Item& item : items_) {
        // The record takes the low bits, then the shared count, then the trailing count. Record
        // 300 with 3 shared and 4 trailing, in 3 bytes with 4-bit counts, becomes 0x43012C.
        const std::uint64_t counts = item.shared | std::uint64_t{item.trailing} << countBits_;
        putLittleEndian(bytes_, at, entrySize_, item.record | counts << recordBits);
        at += entrySize_;
    }

    items_.clear();
    // The next leaf's first key must share nothing, as decodeLeaf demands. A caller that needs
    // last() has to ask before finishing.
    last_ = {};
    lastKey_.clear();
    entrySize_ = narrowestEntry_;
    keysStart_ = pageSize;
    return std::exchange(bytes_, std::string(pageSize, '\0'));
}

} // namespace tables
