/*
 * Runs a form's table from a bar of buttons, two of which change their work with `EditMode`: Add
 * becomes Save and Edit becomes Revert. Changes wait in the tables' buffers until `UpdateRows`
 * writes them or `revertRows` drops them, and `setMode` then passes the new state to the buttons
 * and the form. `TopFile` and `EndFile` tell which moves are still open; code that moves the table
 * from outside calls `findPosition` to set them again. A conflict with another user is remembered
 * in `conflictShown_`, so that overwriting takes a second, confirmed Save.
 */
#include "shell/forms/txtbtns.hpp"

#include "platform/forms/grid/grid.hpp"
#include "platform/tables/text.hpp"
#include "shell/forms/vtform.hpp"

#include <QPushButton>

#include <algorithm>

using tables::Conflict;
using tables::Update;

namespace shell {
namespace {

/// Whether the current record is gone from the file, although this user still works on it.
bool isDeletedByAnother(Application& application, const tables::Cursor& table) {
    if (!table.hasPendingChanges() || table.eof() || table.isNewRecord() || table.deleted())
        return false;
    // A second cursor reads the deletion mark from the file, where the form's own cursor works on
    // its buffer.
    tables::Cursor stored(table.path());
    application.tellFindings(stored);
    stored.goTo(table.recordNumber());
    return stored.deleted();
}

/// Whether no record of the order and filter comes before the pointer.
bool standsOnFirst(tables::Cursor& table) {
    if (table.bof() || table.eof())
        return table.bof();
    // Only a trial step back can tell. With records 3 and 7 in order, a step from 7 lands on 3, so
    // 7 is not first; a step from 3 sets `bof`. The pointer is put back either way.
    const tables::RecordNumber here = table.recordNumber();
    table.skip(-1);
    const bool first = table.bof();
    table.goTo(here);
    return first;
}

} // namespace

forms::Item txtbtns::build() {
    using namespace forms;
    const auto key = [this](QKeyCombination combination, QPushButton*& widget,
                            std::function<bool()> applies) {
        // The pointer is captured by reference, since `into` fills it only after this; a copy
        // would stay null. Qt ignores a click on a disabled button, so the keys obey `NavRefresh`
        // too.
        form_.onKey(combination, [&widget, applies = std::move(applies)] {
            if (applies())
                widget->click();
        });
    };
    const auto idle = [this] { return !EditMode; };
    const auto editing = [this] { return EditMode; };
    key(Qt::ALT | Qt::Key_Home, first_, idle);
    key(Qt::Key_PageUp, previous_, idle);
    key(Qt::Key_PageDown, next_, idle);
    key(Qt::ALT | Qt::Key_End, last_, idle);
    key(Qt::CTRL | Qt::Key_N, add_, idle);
    key(Qt::CTRL | Qt::Key_S, add_, editing);
    key(Qt::CTRL | Qt::Key_E, edit_, idle);
    key(Qt::CTRL | Qt::Key_U, edit_, editing);
    key(Qt::CTRL | Qt::Key_B, browse_, idle);

    const auto to = [this](const char* direction) { return [this, direction] { Navigate(direction); }; };
    const auto position = [this]() -> std::string {
        const tables::Cursor& table = *form_.table();
        if (EditMode)
            return AddMode ? "Adding a record" : "Editing record " + std::to_string(table.recordNumber());
        const std::string filtered = table.filter().empty() ? "" : " (filtered)";
        return (table.eof() ? "No record" : "Record " + std::to_string(table.recordNumber())) + filtered;
    };
    // Save leaves the active box itself: the box's rules may end the edit, and Save must not turn into Add.
    const auto addOrSave = [this] {
        const bool wasEditing = EditMode;
        if (form_.leave() && EditMode == wasEditing)
            cmdAdd();
    };
    return buttons(
        button("First", to("TOP")).status("First record (Alt+Home)").into(first_),
        button("Previous", to("PREV")).status("Previous record (Page Up)").into(previous_),
        button("Next", to("NEXT")).status("Next record (Page Down)").into(next_),
        button("Last", to("END")).status("Last record (Alt+End)").into(last_), computedNote(position), gap(),
        button("Add", addOrSave).status("Add (Ctrl+N), Save (Ctrl+S)").staysInBox().into(add_),
        button("Edit", [this] { cmdEdit(); }).status("Edit (Ctrl+E), Revert (Ctrl+U)").cancels().into(edit_),
        button("Browse", [this] { form_.cmdBrowse(); }).status("Browse (Ctrl+B)").into(browse_),
        button("Exit", [this] { form_.requestClose(); }).status("Close the form (Ctrl+F4)").staysInBox());
}

void txtbtns::remember() {
    OldAlias = form_.alias();
    OldRec = form_.table()->recordNumber();
}

bool txtbtns::AddRec() {
    // Noted before the append, which moves the table off the record that Revert returns to.
    remember();
    return form_.desktop().guarded([this] { form_.table()->append(); });
}

void txtbtns::cmdAdd() {
    if (!(EditMode ? UpdateRows() : form_.addRecord()))
        return;
    TopFile = false;
    // `AddMode` is still the old mode here: saving an added record clears `EndFile`, while saving
    // an edit or starting to add keeps it.
    EndFile = EndFile && !AddMode;
    setMode(!EditMode, !EditMode);
    if (AddMode)
        form_.positioncursor();
}

void txtbtns::cmdEdit() {
    tables::Cursor& table = *form_.table();
    if (EditMode) {
        revertRows();
        // The count is taken after the revert, as that may drop an added record. If `OldRec` is 6
        // and 5 records are left, there is no such record and the first one is shown.
        if (table.recordCount() < OldRec)
            table.goTop();
        else
            table.goTo(OldRec);
    } else {
        if (table.eof())
            return;
        // Another user may have saved this record since it was shown.
        table.goTo(table.recordNumber());
        if (table.deleted()) {
            form_.prompts().tell(forms::deletedMeanwhile);
            // The pointer goes to the next record or, with none after it, to the last; edit mode
            // is not entered.
            table.skip();
            if (table.eof())
                table.goBottom();
            return findPosition();
        }
        remember();
    }
    setMode(!EditMode);
    form_.positioncursor();
}

void txtbtns::Navigate(std::string_view direction) {
    const auto towards = [wanted = tables::upper(direction)](const char* word) {
        return wanted.find(word) != std::string::npos;
    };
    tables::Cursor& table = *form_.table();
    const bool top = towards("TOP");
    const bool end = !top && towards("END");
    if (top)
        table.goTop();
    else if (end)
        table.goBottom();
    else if (towards("NEXT") && !table.eof())
        table.skip(+1);
    else if (towards("PREV") && !table.bof())
        table.skip(-1);
    // Steps find an end only by running past it: a step back onto the first record leaves `bof`
    // false and Previous enabled, and one more press sets it. "TOP" and "END" set their flag at
    // once.
    TopFile = top || (!end && table.bof());
    EndFile = end || table.eof();
    NavRefresh();
    form_.refresh();
}

void txtbtns::findPosition() {
    TopFile = standsOnFirst(*form_.table());
    EndFile = form_.table()->eof();
    NavRefresh();
    form_.refresh();
}

std::vector<tables::Cursor*> txtbtns::lookedAfter() const {
    std::vector<tables::Cursor*> cursors = form_.workspace().cursors();
    const tables::Cursor* detail = GridAlias.empty() ? nullptr : &form_.workspace().cursor(GridAlias);
    // Unbuffered tables have nothing to save or revert. With `UseDataEnv`, other buffered tables
    // are left out as well, unless they are the form's own or the one in `GridAlias`.
    std::erase_if(cursors, [&](const tables::Cursor* cursor) {
        return !cursor->buffered() || (UseDataEnv && cursor != form_.table() && cursor != detail);
    });
    return cursors;
}

bool txtbtns::hasPendingChanges() const {
    return std::ranges::any_of(lookedAfter(), &tables::Cursor::hasPendingChanges);
}

bool txtbtns::isSaved(Update outcome, const tables::Cursor& table) {
    const std::string record = "the record in " + tables::pathText(table.path().filename());
    if (outcome == Update::Locked)
        form_.prompts().alert("Your changes are not saved yet: " + record +
                              " is locked by another user. Please try again in a moment.");
    if (outcome == Update::ChangedByAnother) {
        const char* news =
            isDeletedByAnother(form_.application(), table)
                ? " was deleted by another user.\nSave again to bring it back with your changes, or Revert to let it go."
                : " was changed by another user.\nSave again to put your changes over theirs, or Revert to see theirs.";
        form_.prompts().alert("Your changes are not saved yet: " + record + news);
        conflictShown_ = true;
    }
    return outcome == Update::Saved;
}

bool txtbtns::UpdateRows() {
    if (conflictShown_ && !form_.prompts().confirm("Put your changes over those of the other user?"))
        return false;
    // Runs before the checks, so that what it changes is checked and written too.
    form_.beforeSave();
    // The consent holds for this one Save: a later conflict is refused and shown first. Saying no
    // above leaves the flag set, and the next Save asks again.
    const Conflict conflict = std::exchange(conflictShown_, false) ? Conflict::Overwrite : Conflict::Refuse;
    const std::vector<tables::Cursor*> cursors = lookedAfter();
    // Changes written into a deleted record would never be seen again.
    for (tables::Cursor* table : cursors)
        if (conflict == Conflict::Overwrite && isDeletedByAnother(form_.application(), *table))
            table->recall();
    // All are asked before any is written, so that a road and its history are refused together.
    return std::ranges::all_of(cursors,
                               [&](auto* table) { return isSaved(table->checkUpdate(conflict), *table); }) &&
           std::ranges::all_of(cursors,
                               [&](auto* table) { return isSaved(table->update(conflict), *table); });
}

void txtbtns::revertRows() {
    // Without this, the next Save would offer to overwrite in a conflict that has already been
    // given up.
    conflictShown_ = false;
    std::ranges::for_each(lookedAfter(), &tables::Cursor::revert);
}

void txtbtns::setMode(bool editing, bool adding) {
    // Both flags are set before the refreshes, which read `EditMode`.
    EditMode = editing;
    AddMode = adding;
    ButtonRefresh();
    NavRefresh();
    form_.setEditable(editing);
}

void txtbtns::ButtonRefresh() {
    add_->setText(EditMode ? "Save" : "Add");
    edit_->setText(EditMode ? "Revert" : "Edit");
    browse_->setEnabled(!EditMode);
}

void txtbtns::NavRefresh() {
    // All four buttons are off while editing, so the pointer cannot leave the record through them.
    for (QPushButton* back : {first_, previous_})
        back->setEnabled(!EditMode && !TopFile);
    for (QPushButton* on : {next_, last_})
        on->setEnabled(!EditMode && !EndFile);
}

} // namespace shell
