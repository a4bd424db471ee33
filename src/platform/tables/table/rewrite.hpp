#pragma once

#include "platform/tables/storage/store.hpp"

namespace tables {

/// Takes one record of a new table, and its new memos from it.
using RecordSink = std::function<void(Record&)>;

/// Replaces the table of `files`, which are held exclusively, with the records that `produce` gives. The
/// table need not exist. Afterwards it has no index, and `files` hold the new one. When this throws, the
/// old table stands.
///
/// Two files cannot be renamed in one step, and other programs would not finish the job for us. So the memo
/// file is never replaced, and at every moment it serves whichever table file bears the name:
///
/// 1. The new memos are added after the old ones, and a table that points to them takes the name.
/// 2. They are copied over the old ones, to which nothing points now, and a table that points there takes
///    the name. The rest of the memo file is cut off.
///
/// The second step only saves room, so its failure is not reported.
void rewriteTable(TableFiles& files, const Layout& layout,
                  const std::function<void(const RecordSink&)>& produce);

} // namespace tables
