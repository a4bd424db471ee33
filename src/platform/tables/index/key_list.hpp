#pragma once

#include "platform/tables/index/page.hpp"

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
    Entry operator[](std::size_t at) const { return {{keyOf(at), keyLength_}, records_[at]}; }

private:
    class Sorter;
    const char* keyOf(std::size_t added) const { return keys_.data() + added * keyLength_; }

    std::size_t keyLength_;
    std::string keys_;
    std::vector<RecordNumber> records_; ///< and the keys: in their order once sorted
};

} // namespace tables
