/*
 * Changes records of a table, either by keeping the changes with the rows while buffered or by
 * writing them at once. Each edit builds a Change and hands it to apply; an unbuffered apply and
 * an update both end in write. There the records are locked and read afresh, the fields that were
 * set are merged into them, and one Save commits everything. Only after that are the pending
 * changes dropped and the view moved.
 */
#include "platform/tables/view/editor.hpp"

#include <algorithm>

namespace tables {
namespace {

/// For more changed records than this, one lock on the table is tried first.
constexpr std::size_t manyRecords = 200;

/// Nothing for a memo that is damaged, which must not keep it from being written afresh.
std::optional<Memo> readableMemo(const RecordView& record, const Column& column) {
    try {
        return record.memo(column);
    } catch (const Damaged&) {
        return std::nullopt;
    }
}

// Memos are compared by content, not by where the record points. Two unreadable memos count as the
// same.
bool readsTheSame(const Column& column, const RecordView& a, const RecordView& b) {
    return column.pointsToMemo() ? readableMemo(a, column) == readableMemo(b, column)
                                 : a.value(column) == b.value(column);
}

} // namespace

void Editor::requireWritable() const {
    if (rows_.isSelection())
        throw Error("A selection from " + pathText(table_.store().path()) + " cannot be changed.");
    table_.requireWritable();
}

Change Editor::currentChange() const {
    requireWritable();
    if (view_.eof())
        throw Error("The table " + pathText(table_.store().path()) + " has no current record to change.");
    // An edit on top of a pending one goes on from it, and so keeps the original bytes from the
    // first edit for the later comparison. The caller gets a copy, so an edit that throws leaves
    // the pending change as it was.
    const Change* pending = rows_.changeOf(view_.row());
    return pending ? *pending : Change{.row = view_.record(), .original = view_.record().bytes};
}

void Editor::set(const Row& values) {
    Change change = currentChange();
    for (const auto& [name, value] : values) {
        const Column& column = table_.layout().column(name);
        // Taken before the new value goes in, both to undo a change that changes nothing and to
        // find the old memo.
        const Record before = change.row;
        change.row.set(column, value);
        // In the buffer, a value that stays the same is no change, and will not be forced on another user.
        if (buffered_ && readsTheSame(column, rows_.view(before), rows_.view(change.row))) {
            change.row = before;
        } else if (change.fieldsSet.insert(&column).second && column.pointsToMemo()) {
            // Only the first setting of a field comes here; at a second one, `before` would
            // already hold the user's own memo. An unreadable memo leaves no entry, and
            // changedByAnother then passes over it.
            if (std::optional<Memo> memo = readableMemo(rows_.view(before), column))
                change.originalMemos.emplace(column.offset, std::move(*memo));
        }
    }
    // When no field counts as set, nothing is buffered, locked or written.
    if (!change.fieldsSet.empty())
        apply(view_.row(), std::move(change));
}

void Editor::setDeleted(bool deleted) {
    Change change = currentChange();
    change.row.bytes.front() = deleted ? deletedMark : ' ';
    // Without this, merged would leave the mark as the disk has it.
    change.markSet = true;
    apply(view_.row(), std::move(change));
}

void Editor::append(const Row& values) {
    requireWritable();
    Change change{.row = {table_.layout().blankRecord()}};
    for (const auto& [name, value] : values)
        change.row.set(table_.layout().column(name), value);
    // The number after the last row is provisional. Save gives the final one when the record is
    // written.
    apply(rows_.count() + 1, std::move(change));
}

void Editor::apply(RecordNumber row, Change change) {
    if (buffered_) {
        rows_.put(row, std::move(change));
        view_.order().rowChanged(row);
        view_.goTo(row);
    } else if (write({{row, std::move(change)}}, Conflict::Overwrite, row) != Update::Saved) {
        // With Conflict::Overwrite, prepare never answers ChangedByAnother, so a lock that could
        // not be had is the one outcome left.
        throw InUse("A record of " + pathText(table_.store().path()) + " is in use by another user.");
    }
}

void Editor::setBuffered(bool buffered) {
    if (!buffered && !rows_.changes().empty())
        throw Error("The table " + pathText(table_.store().path()) + " has changes that are not saved yet.");
    buffered_ = buffered;
}

// Saving.

bool Editor::lockRecords(const Changes& changes, Claim& claim) {
    RecordFile& records = table_.store().records();
    // The table's lock takes in those of new records and our own, and they would be released with it.
    if (changes.size() > manyRecords && locks_.empty() && !changes.rbegin()->second.isNew())
        if (claim.locks.emplace_back(records.lockTable()))
            return true;
    // Stops at the first lock that is refused; those already taken stay in the claim and go with
    // it. New records are passed over, as prepare locks the end of the table for them.
    return std::ranges::all_of(changes, [&](const auto& each) {
        return each.second.isNew() || locks_.contains(each.first) ||
               claim.locks.emplace_back(records.lockRecord(each.first));
    });
}

Update Editor::prepare(const Changes& changes, Conflict conflict, Claim& claim, Save& save) {
    // The locks come before the reading, so that what is read into the claim still holds when it
    // is merged and written. Saved as the answer means only that the way is clear.
    if (!lockRecords(changes, claim))
        return Update::Locked;
    table_.store().mendTornRecords();
    for (const auto& [row, change] : changes) {
        // New rows are numbered after the existing ones, so the first one ends the loop, and one
        // lock on the end serves them all.
        if (change.isNew())
            return save.lockEnd() ? Update::Saved : Update::Locked;
        requireCounted(row);
        table_.store().records().read(row, claim.saved[row]);
        if (conflict == Conflict::Refuse && changedByAnother(change, claim.saved[row]))
            return Update::ChangedByAnother;
    }
    return Update::Saved;
}

// Another program may have lowered the count since the row was read. Written past the count, the change would
// be hidden from every reader that trusts the header; so the table is judged as an append would judge it.
void Editor::requireCounted(RecordNumber row) const {
    RecordFile& records = table_.store().records();
    if (row <= records.count())
        return;
    records.judge();
    // Throws with the reason if the judging has left a finding that refuses changes. Otherwise the
    // record is reported as gone, so a row past the count never gets through.
    table_.requireWritable();
    throw Error("Record " + std::to_string(row) + " of " + pathText(table_.store().path()) +
                " is no longer in the table.");
}

bool Editor::changedByAnother(const Change& change, const std::string& saved) const {
    // Other programs write a memo over the old one when it fits, and then the record shows no change.
    return saved != change.original || std::ranges::any_of(change.fieldsSet, [&](const Column* column) {
               const auto original = change.originalMemos.find(column->offset);
               return original != change.originalMemos.end() &&
                      readableMemo(table_.store().view(saved), *column) != original->second;
           });
}

Record Editor::merged(const Change& change, const std::string& saved) const {
    // Starting from the saved record keeps what others have written to fields that this user did
    // not set.
    Record record{saved};
    if (change.markSet)
        record.bytes.front() = change.row.bytes.front();
    for (const Column* column : change.fieldsSet) {
        // Only the column's own bytes are replaced. A memo that reads the same as the saved one is
        // not written again, and the record goes on pointing to it; a damaged one reads as nothing
        // and is written afresh.
        if (!column->pointsToMemo())
            record.bytes.replace(column->offset, column->width(), column->in(change.row.bytes));
        else if (const Memo& memo = change.row.newMemos.at(column->offset);
                 readableMemo(table_.store().view(saved), *column) != memo)
            record.newMemos.emplace(column->offset, memo);
    }
    return record;
}

Update Editor::write(const Changes& changes, Conflict conflict, RecordNumber row) {
    // Stays the view's own record when its row is not among the changes.
    Record current = view_.record();
    {
        // Declared before the save, and so destroyed after it: a failed save is taken back while
        // the records are still locked.
        Claim claim;
        Save save(table_);
        if (const Update outcome = prepare(changes, conflict, claim, save); outcome != Update::Saved)
            return outcome;
        // `row` changes within the loop. If others have appended three records, pending row 11 is
        // saved as 14, and a comparison with `row` would then match pending row 14 too.
        const RecordNumber pendingRow = row;
        // Ascending numbers put the changed records before the new ones, as Save::change demands.
        for (const auto& [number, change] : changes) {
            Record record = change.isNew() ? change.row : merged(change, claim.saved[number]);
            const RecordNumber savedAs = change.isNew() ? save.append(record) : number;
            if (!change.isNew())
                save.change(number, claim.saved[number], record);
            if (number == pendingRow) {
                row = savedAs;
                // Moved only after the save has had the record, which append and change leave as
                // it will be saved.
                current = std::move(record);
            }
        }
        save.commit();
    }
    // Nothing may fail from here on, or the caller would take the save for undone.
    rows_.dropAll();
    view_.order().rowsChanged();
    if (row != 0)
        view_.standOn(row, std::move(current));
    return Update::Saved;
}

Update Editor::checkUpdate(Conflict conflict) {
    if (rows_.changes().empty())
        return Update::Saved;
    // Claim and save end with this call, and their locks with them. The answer can be out of date
    // by the time of an update, which therefore checks again.
    Claim claim;
    Save save(table_);
    return prepare(rows_.changes(), conflict, claim, save);
}

Update Editor::update(Conflict conflict) {
    return rows_.changes().empty() ? Update::Saved : write(rows_.changes(), conflict, view_.row());
}

void Editor::revert() {
    // Settled before the changes are dropped, while the rows can still tell whether they hide this
    // one; a hidden row gives 0.
    const RecordNumber row = rows_.hides(view_.row()) ? 0 : view_.row();
    rows_.dropAll();
    view_.order().rowsChanged();
    view_.goTo(row);
}

void Editor::revertRecord() {
    const RecordNumber row = rows_.hides(view_.row()) ? 0 : view_.row();
    // Only this row's change goes; other pending changes stay.
    rows_.drop(view_.row());
    view_.order().rowsChanged();
    view_.goTo(row);
}

bool Editor::lock() {
    const RecordNumber row = view_.row();
    if (view_.eof() || rows_.isSelection())
        return false;
    // A row that is hidden or already locked needs no further lock, and still counts as a success.
    if (!rows_.hides(row) && !locks_.contains(row)) {
        Lock lock = table_.store().records().lockRecord(row);
        if (!lock)
            return false;
        // Kept with the editor, not with a claim, so the lock outlasts a save; lockRecords finds
        // it here and takes no second one.
        locks_.emplace(row, std::move(lock));
    }
    view_.goTo(row);
    return true;
}

} // namespace tables
