#pragma once

#include "platform/tables/cursor.hpp"
#include "platform/tables/table/save.hpp"
#include "platform/tables/view/view.hpp"

#include <gtest/gtest.h>

#include <functional>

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

/// For measuring what power cuts leave rather than testing it: of the images judged, how many are wrong and
/// how many of those silently, every reader calling the table sound.
struct CutTally {
    int images = 0;
    int wrong = 0;
    int silent = 0;
    std::vector<std::string> examples; ///< the first failure of each of the first few wrong images

    /// `check` fails as the test would; its failures are counted here, not reported. `sound` is asked
    /// first, since `check` may write.
    void judge(const std::function<bool()>& sound, const std::function<void()>& check);
};

/// Whether our next opening of the table finds nothing amiss, and its tags hold the records' keys.
bool opensSound(const tables::Path& table);

} // namespace support
