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

} // namespace support
