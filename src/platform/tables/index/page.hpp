#pragma once

#include "platform/tables/record_number.hpp"

#include <algorithm>
#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

using PageOffset = std::uint32_t;
constexpr PageOffset noPage = 0xFFFFFFFF;
constexpr std::size_t pageSize = 512;
constexpr std::size_t longestKey = 240;

struct KeyFormat {
    std::size_t length = 0;
    char padding = ' ';

    bool operator==(const KeyFormat&) const = default;
};

/// An entry of a tag, or a place between entries: they are ordered by key bytes, then by record number.
struct Entry {
    std::string_view key;
    std::uint64_t record = 0;

    [[gnu::always_inline]] friend std::strong_ordering operator<=>(const Entry& a, const Entry& b) {
        if (const std::strong_ordering keys = compareKeys(a.key, b.key); keys != 0)
            return keys;
        return a.record <=> b.record;
    }
    friend bool operator==(const Entry& a, const Entry& b) { return a.record == b.record && a.key == b.key; }

    /// As the bytes compare unsigned. Every walk and search compares keys at each entry it passes, and keys
    /// are short: eight bytes are taken at a time, the last eight overlapping those before.
    [[gnu::always_inline]] static std::strong_ordering compareKeys(std::string_view a, std::string_view b) {
        static_assert(std::endian::native == std::endian::little);
        const std::size_t common = std::min(a.size(), b.size());
        const auto differs = [&](std::size_t at) {
            std::uint64_t left = 0;
            std::uint64_t right = 0;
            std::memcpy(&left, a.data() + at, sizeof left);
            std::memcpy(&right, b.data() + at, sizeof right);
            return left == right ? std::strong_ordering::equal
                                 : __builtin_bswap64(left) <=> __builtin_bswap64(right);
        };
        if (common >= 8) {
            for (std::size_t at = 0; at + 8 < common; at += 8)
                if (const std::strong_ordering order = differs(at); order != 0)
                    return order;
            if (const std::strong_ordering order = differs(common - 8); order != 0)
                return order;
        } else {
            for (std::size_t at = 0; at < common; ++at)
                if (a[at] != b[at])
                    return static_cast<unsigned char>(a[at]) <=> static_cast<unsigned char>(b[at]);
        }
        return a.size() <=> b.size();
    }
};

/// An `Entry` that owns its key.
struct Place {
    std::string key;
    std::uint64_t record = 0;

    static Place of(Entry entry) { return {std::string(entry.key), entry.record}; }
    Entry entry() const { return {key, record}; }
    friend std::strong_ordering operator<=>(const Place& a, const Place& b) {
        return a.entry() <=> b.entry();
    }
    friend bool operator==(const Place& a, const Place& b) { return a.entry() == b.entry(); }
};

/// A page of a tag with its keys written out in full. While it is being changed it may hold more than fits.
struct Page {
    KeyFormat format;
    bool leaf = true;
    bool root = false;
    PageOffset left = noPage;
    PageOffset right = noPage;
    std::string keys;
    std::vector<RecordNumber> records;
    std::vector<PageOffset> children; ///< of an inner page, whose entries are the last ones under each
    /// In a leaf. Fewer bytes than three only where its writer chose so, lest the page outgrow itself
    /// unchanged.
    std::size_t narrowestEntry = 3;

    /// Nothing when the bytes are no sound page.
    static std::optional<Page> decode(std::string_view bytes, KeyFormat format);
    /// Nothing when the entries do not fit.
    std::optional<std::string> encode() const;
    static std::size_t innerCapacity(KeyFormat format);

    std::size_t size() const { return records.size(); }
    Entry operator[](std::size_t at) const {
        return {{keys.data() + at * format.length, format.length}, records[at]};
    }
    /// The position of the first entry that is not below `entry`.
    std::size_t lowerBound(Entry entry) const;

    void insert(std::size_t at, Entry entry, PageOffset child = noPage);
    void erase(std::size_t at);
    /// Moves the later half of the entries to a new page, which is not linked yet.
    Page splitOff();
};

/// Fills one leaf with ascending entries, each key stored without what it shares with the one before.
class LeafEncoder {
public:
    explicit LeafEncoder(KeyFormat format, std::size_t narrowestEntry = 3);

    /// False when the leaf is full.
    [[nodiscard]] bool add(Entry entry);
    Entry last() const { return last_; }
    /// Returns the page and begins the next.
    std::string finish(bool root, PageOffset left, PageOffset right);

private:
    struct Item {
        RecordNumber record;
        std::uint8_t shared;
        std::uint8_t trailing;
    };

    KeyFormat format_;
    std::size_t countBits_;
    std::size_t narrowestEntry_;
    std::size_t entrySize_;
    std::size_t keysStart_ = pageSize;
    std::string bytes_;
    std::vector<Item> items_;
    std::string lastKey_;
    Entry last_;
};

} // namespace tables
