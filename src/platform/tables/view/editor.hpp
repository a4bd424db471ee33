#pragma once

#include "platform/tables/cursor.hpp"
#include "platform/tables/table/save.hpp"
#include "platform/tables/view/view.hpp"

namespace tables {

/// Changes the row that a view stands on, at once or through the buffer, and holds the cursor's record
/// locks. `Cursor` states what each function does.
class Editor {
public:
    Editor(Rows& rows, View& view) : rows_(rows), view_(view), table_(rows.table()) {}

    void set(const Row& values);
    void append(const Row& values);
    void setDeleted(bool deleted);

    void setBuffered(bool buffered);
    bool buffered() const { return buffered_; }
    Update checkUpdate(Conflict conflict);
    Update update(Conflict conflict);
    void revert();
    void revertRecord();

    bool lock();
    void unlock() { locks_.clear(); }

    void requireWritable() const;

private:
    /// The locks for a set of changes, and their records as they are under those locks.
    struct Claim {
        std::vector<Lock> locks;
        std::map<RecordNumber, std::string> saved;
    };

    Change currentChange() const;
    void apply(RecordNumber row, Change change);
    bool lockRecords(const Changes& changes, Claim& claim);
    Update prepare(const Changes& changes, Conflict conflict, Claim& claim, Save& save);
    void requireCounted(RecordNumber row) const;
    bool changedByAnother(const Change& change, const std::string& saved) const;
    Record merged(const Change& change, const std::string& saved) const;
    /// Leaves the view on `row`, under whatever number that is saved.
    Update write(const Changes& changes, Conflict conflict, RecordNumber row);

    Rows& rows_;
    View& view_;
    Table& table_;
    bool buffered_ = false;
    std::map<RecordNumber, Lock> locks_;
};

} // namespace tables
