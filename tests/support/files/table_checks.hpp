#pragma once

#include "platform/tables/cursor.hpp"
#include "platform/tables/table/save.hpp"
#include "platform/tables/view/view.hpp"

#include <gtest/gtest.h>

namespace support {

/// Copies the sample county, DATA/ and control.mem, into the current folder.
void copyCounty();

/// Every visible record in stored order, with its memos.
std::vector<tables::Row> visibleRows(const tables::Path& table);

/// The numbers of the records that the cursor shows, from the top.
std::vector<tables::RecordNumber> shownRecords(tables::Cursor& cursor);

/// The record numbers in a tag, deleted records included, in its order. They are read along the links
/// between the leaves, as other programs do. A tree that breaks a rule of the format throws.
std::vector<tables::RecordNumber> recordsInTag(const tables::Path& table, const std::string& tag);

/// Whether every tag is a well-formed tree that holds exactly the keys of the records.
testing::AssertionResult tagsEqualRecords(const tables::Path& table);

/// Has the saves of its lifetime hold at most this many bytes of new records, and write the rest in parts.
class HeldAtMost {
public:
    explicit HeldAtMost(std::size_t bytes) : before_(std::exchange(tables::Save::heldAtMost, bytes)) {}
    ~HeldAtMost() { tables::Save::heldAtMost = before_; }
    HeldAtMost(const HeldAtMost&) = delete;
    HeldAtMost& operator=(const HeldAtMost&) = delete;

private:
    std::size_t before_;
};

/// Has the passes of its lifetime hold at most this many bytes of shown records, in batches that fit.
class PassesHoldAtMost {
public:
    explicit PassesHoldAtMost(std::size_t bytes) : before_(std::exchange(tables::View::heldAtMost, bytes)) {}
    ~PassesHoldAtMost() { tables::View::heldAtMost = before_; }
    PassesHoldAtMost(const PassesHoldAtMost&) = delete;
    PassesHoldAtMost& operator=(const PassesHoldAtMost&) = delete;

private:
    std::size_t before_;
};

} // namespace support
