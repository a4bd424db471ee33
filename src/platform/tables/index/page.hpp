#pragma once

#include "platform/tables/record_number.hpp"

#include <compare>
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

    auto operator<=>(const Entry&) const = default; // NOLINT(modernize-use-nullptr): misreads <=>
};

/// An `Entry` that owns its key.
struct Place {
    std::string key;
    std::uint64_t record = 0;

    static Place of(Entry entry) { return {std::string(entry.key), entry.record}; }
    Entry entry() const { return {key, record}; }
    auto operator<=>(const Place&) const = default; // NOLINT(modernize-use-nullptr): misreads <=>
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
