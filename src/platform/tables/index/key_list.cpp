#include "platform/tables/index/key_list.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <span>
#include <utility>

namespace tables {
namespace {

constexpr std::size_t chunkSize = 8;

} // namespace

/// A stable radix sort from the first byte on. Each item carries eight bytes of its key, so that the keys
/// themselves are seldom touched and the long beginnings that they all share cost next to nothing.
class KeyList::Sorter {
public:
    Sorter(const KeyList& list, Scratch& scratch)
        : list_(list), items_(scratch.items), spare_(scratch.spare) {
        items_.resize(list.size());
        spare_.resize(list.size());
    }

    std::vector<std::uint32_t> order() {
        for (std::size_t i = 0; i < items_.size(); ++i)
            items_[i].added = static_cast<std::uint32_t>(i);
        sortFrom(items_, 0);
        std::vector<std::uint32_t> order(items_.size());
        std::ranges::transform(items_, order.begin(), &Item::added);
        return order;
    }

private:
    using Item = Scratch::Item;
    static constexpr std::size_t fewItems = 48;

    static std::uint64_t chunkAt(const char* key) {
        std::uint64_t chunk = 0;
#pragma GCC unroll 8
        for (std::size_t i = 0; i < chunkSize; ++i)
            chunk = chunk << 8 | static_cast<unsigned char>(key[i]);
        return chunk;
    }

    /// The items agree in their first `depth` bytes.
    void sortFrom(std::span<Item> items, std::size_t depth) {
        if (items.size() < 2 || depth >= list_.keyLength_)
            return;
        const std::size_t excess = chunkSize - std::min(chunkSize, list_.keyLength_ - depth);
        // The keys of many items lie all over the memory: each is asked for well before it is read.
        constexpr std::size_t ahead = 16;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + ahead < items.size())
                __builtin_prefetch(list_.keyOf(items[i + ahead].added) + depth);
            items[i].chunk = chunkAt(list_.keyOf(items[i].added) + depth) >> 8 * excess;
        }
        sortChunks(items, depth);
    }

    void sortChunks(std::span<Item> items, std::size_t depth) {
        std::uint64_t differing = 0;
        for (const Item& item : items)
            differing |= item.chunk ^ items.front().chunk;
        if (differing == 0)
            sortFrom(items, depth + chunkSize);
        else if (items.size() <= fewItems)
            sortFew(items, depth);
        else
            distribute(items, depth, std::max(static_cast<int>(std::bit_width(differing)) - 8, 0));
    }

    void sortFew(std::span<Item> items, std::size_t depth) {
        for (std::size_t i = 1; i < items.size(); ++i) {
            const Item item = items[i];
            std::size_t at = i;
            for (; at > 0 && items[at - 1].chunk > item.chunk; --at)
                items[at] = items[at - 1];
            items[at] = item;
        }
        for (std::size_t first = 0, end = 0; first < items.size(); first = end) {
            while (end < items.size() && items[end].chunk == items[first].chunk)
                ++end;
            sortFrom(items.subspan(first, end - first), depth + chunkSize);
        }
    }

    void distribute(std::span<Item> items, std::size_t depth, int shift) {
        std::array<std::uint32_t, 256> next{};
        for (const Item& item : items)
            ++next[item.chunk >> shift & 0xFF];
        std::uint32_t total = 0;
        for (std::uint32_t& count : next)
            total += std::exchange(count, total);
        for (const Item& item : items)
            spare_[next[item.chunk >> shift & 0xFF]++] = item;
        std::copy_n(spare_.begin(), items.size(), items.begin());

        std::uint32_t first = 0;
        for (const std::uint32_t end : next) {
            if (end - first > 1)
                sortChunks(items.subspan(first, end - first), depth);
            first = end;
        }
    }

    const KeyList& list_;
    std::vector<Item>& items_;
    std::vector<Item>& spare_;
};

// The keys are followed by room for one chunk, so that the last of them can be read like the others.
KeyList::KeyList(std::size_t keyLength, std::size_t expected)
    : keyLength_(keyLength), keys_(expected * keyLength + chunkSize, '\0') {
    records_.reserve(expected);
}

char* KeyList::add(RecordNumber record) {
    records_.push_back(record);
    if (const std::size_t needed = size() * keyLength_ + chunkSize; needed > keys_.size())
        keys_.resize(needed);
    return keys_.data() + (size() - 1) * keyLength_;
}

void KeyList::sort(Scratch& scratch) {
    order_ = Sorter(*this, scratch).order();
}

void KeyList::sort() {
    Scratch scratch;
    sort(scratch);
}

} // namespace tables
