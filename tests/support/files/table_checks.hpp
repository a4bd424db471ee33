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

/// Sets one of the engine's limits for its lifetime.
class Limited {
public:
    Limited(std::size_t& limit, std::size_t value) : limit_(limit), before_(std::exchange(limit, value)) {}
    ~Limited() { limit_ = before_; }
    Limited(const Limited&) = delete;
    Limited& operator=(const Limited&) = delete;

private:
    std::size_t& limit_;
    std::size_t before_;
};

/// Has the saves of its lifetime hold at most this many bytes of new records, and write the rest in parts.
class HeldAtMost : Limited {
public:
    explicit HeldAtMost(std::size_t bytes) : Limited(tables::Save::heldAtMost, bytes) {}
};

/// Has the passes of its lifetime hold at most this many bytes of shown records, in batches that fit.
class PassesHoldAtMost : Limited {
public:
    explicit PassesHoldAtMost(std::size_t bytes) : Limited(tables::View::heldAtMost, bytes) {}
};

} // namespace support
