#pragma once

#include "platform/tables/files/file_system.hpp"

#include <cstddef>
#include <string_view>

namespace tables {

// The first header of an index, the directory's, as far as keeping in step with other programs goes.

/// The first page on the free list, which a rebuild empties.
constexpr std::size_t freeListAt = 4;
/// The change counter, which every writer of every program moves.
constexpr std::size_t counterAt = 8;
/// The mark ends the room for the directory's key expression, which is always empty.
constexpr std::string_view markText = "UNSAVED!";
constexpr std::size_t markAt = 1024 - markText.size();
/// Before the mark, how many records the tags held when we last wrote them; while the mark stands, how many
/// they hold once the writer that set it is done.
constexpr std::size_t keyedAt = markAt - 8;
/// After that, the change counter as we last left it: another program has written the index since when the
/// counter is not that.
constexpr std::size_t ourCounterAt = keyedAt + 4;

/// Whether the index file carries the mark that a save of ours leaves for as long as keys and records may
/// disagree. A save leaves it before it writes any record and takes it away only after their keys, so an
/// index without it has been written since: by the save itself, or by another program.
bool carriesMark(FileSystem& system, const Path& index);

} // namespace tables
