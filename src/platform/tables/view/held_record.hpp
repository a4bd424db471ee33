#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tables {

// A pass holds the records that it shows without the words of blanks in them, which most fields are mostly
// made of: a bit for each whole word of eight bytes says whether it is held, and the bytes past the last
// whole word always are.

/// The most that a record of this length takes when it is held.
std::size_t heldLength(std::size_t length);

/// Writes the record at `out`, which has room for `heldLength(record.size())` bytes, and returns how many it
/// took there.
std::size_t holdRecord(std::string_view record, char* out);

/// Writes the record held at `from` into `into`, of `length` bytes.
void restoreRecord(const char* from, std::size_t length, std::string& into);

/// The two ways of holding and restoring records, which hold them alike: eight words at a time, where the
/// processor has the instructions for it and the build may use them, and word by word.
enum class HoldingWay { EightAtATime, WordByWord };

/// Those that this processor and build can take, the one taken unless told otherwise first.
std::vector<HoldingWay> holdingWays();

/// From now on records are held and restored this way, which must be among `holdingWays`; for tests and
/// measurements, before any pass of any thread starts.
void holdRecordsBy(HoldingWay way);

} // namespace tables
