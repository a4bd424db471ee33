/*
 * Holds two rules that the item form applies to the record being edited: a search for duplicates
 * and a vendor look-up.
 */
#include "pickers/assets/inventory/item_rules.hpp"

#include "platform/tables/text.hpp"

namespace pickers {

// The current row counts as its own match, so one match means unique and two mean duplicate; the
// scan stops at the second.
bool isDuplicateItem(tables::Cursor& items) {
    const tables::RecordNumber current = items.recordNumber();
    const tables::Value tagnum = items.get("tagnum");
    const tables::Value loc = items.get("loc");

    int count = 0;
    for (items.goTop(); !items.eof() && count < 2; items.skip())
        if (items.get("tagnum") == tagnum && items.get("loc") == loc)
            ++count;
    // Without this the form would go on editing whatever row the scan stopped at.
    items.goTo(current);
    return count > 1;
}

void lookUpVendor(const tables::Workspace& workspace, tables::Cursor& item) {
    for (const char* alias : {"name", "name2"}) {
        // Tested again for each alias, so once `name` has supplied a vendor name, `name2` is
        // skipped.
        if (!item.get("supname").isBlank() || item.get("supnum").isBlank() || !workspace.isOpen(alias))
            continue;
        tables::Cursor& vendor = workspace.cursor(alias);
        // The key is text of width 7, right-aligned: vendor 42 is sought as "     42".
        if (vendor.seek(tables::str(item.number("supnum"), 7)))
            item.set({
                {"supname", vendor.get("supnam")},
                {"phone", vendor.get("hphone")},
                {"code", vendor.get("account")},
            });
    }
}

} // namespace pickers
