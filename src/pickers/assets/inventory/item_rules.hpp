#pragma once

#include "platform/tables/workspace.hpp"

namespace pickers {

/// Whether the cursor shows more than one row with the current row's item number and location. Pending
/// changes count, and the cursor ends where it stood.
bool isDuplicateItem(tables::Cursor& items);

/// Gives an item that has a vendor number but no vendor name that vendor's name, phone and budget account,
/// provided that the caller has the vendor table open, in vendor number order.
void lookUpVendor(const tables::Workspace& workspace, tables::Cursor& item);

} // namespace pickers
