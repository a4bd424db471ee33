#pragma once

#include "platform/tables/index/page.hpp"

#include <algorithm>

namespace tables {

/// Many keys of one length with their record numbers, to be sorted in memory.
class KeyList {
public:
    /// The room that sorting needs. Fresh memory is slow to come by, so several sorts may share it.
    struct Scratch {
        struct Item {
            std::uint64_t chunk;
            std::uint32_t added;
        };
        std::vector<Item> items;
        std::vector<Item> spare;
    };

    KeyList(std::size_t keyLength, std::size_t expected);

    /// Returns where to write the record's key.
    char* add(RecordNumber record);
    /// By key. Equal keys keep the order in which they were added.
    void sort(Scratch& scratch);
    void sort();

    std::size_t size() const { return records_.size(); }
    /// Only after `sort`.
    Entry operator[](std::size_t at) const { return {{keyOf(order_[at]), keyLength_}, records_[order_[at]]}; }
    /// Hands `visit` each entry in its order, only after `sort`. A key lasts while it is visited.
    template <class Visit>
    void visitSorted(Visit visit) const;

private:
    class Sorter;
    const char* keyOf(std::size_t added) const { return keys_.data() + added * keyLength_; }

    std::size_t keyLength_;
    std::string keys_;
    std::vector<RecordNumber> records_;
    std::vector<std::uint32_t> order_;
};

// Sorted keys lie all over the memory. They are copied together a block at a time, where many can be fetched
// at once, and not one by one where each is also put to use.
template <class Visit>
void KeyList::visitSorted(Visit visit) const {
    constexpr std::size_t blockEntries = 4096;
    constexpr std::size_t ahead = 32;
    std::string block(std::min(blockEntries, size()) * keyLength_, '\0');
    std::vector<RecordNumber> records(std::min(blockEntries, size()));
    for (std::size_t first = 0; first < size(); first += blockEntries) {
        const std::size_t end = std::min(first + blockEntries, size());
        for (std::size_t at = first; at < end; ++at) {
            if (at + ahead < size()) {
                __builtin_prefetch(keyOf(order_[at + ahead]));
                __builtin_prefetch(keyOf(order_[at + ahead] + 1) - 1);
                __builtin_prefetch(&records_[order_[at + ahead]]);
            }
            std::copy_n(keyOf(order_[at]), keyLength_, block.data() + (at - first) * keyLength_);
            records[at - first] = records_[order_[at]];
        }
        for (std::size_t at = first; at < end; ++at)
            visit(Entry{std::string_view(block).substr((at - first) * keyLength_, keyLength_),
                        records[at - first]});
    }
}

} // namespace tables
