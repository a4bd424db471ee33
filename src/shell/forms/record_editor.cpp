/*
 * Edits one record of the caller's table in its buffer: Save leaves the changes there and sets
 * `keepedit`, while Revert and the close box undo them.
 */
#include "shell/forms/record_editor.hpp"

namespace shell {

RecordEditor::RecordEditor(const Call& caller, const std::string& caption, const std::string& heading,
                           const std::string& alias)
    : rptform(caller, caption, heading, Tables::Callers), record_(workspace().cursor(alias)),
      onOpening_(record_.row()) {
    record_.setBuffered(true);
    // Set before anything is edited, so that an end other than Save leaves it false.
    workspace().set("keepedit", false);
}

forms::Items RecordEditor::endButtons() {
    return {forms::button("End Edit/&SAVE", [this] { save(); }),
            forms::button("End Edit/&REVERT", [this] { revert(); }).cancels()};
}

void RecordEditor::save() {
    if (!keep())
        return;
    workspace().set("keepedit", true);
    release();
}

void RecordEditor::revert() {
    record_.revertRecord();
    release();
}

bool RecordEditor::mayClose() {
    if ((hasTyping() || record_.row() != onOpening_) &&
        !prompts().confirm("Close without saving your changes?"))
        return false;
    // Typing still in a box goes into the record first, so that the revert takes it back too.
    commitQuietly();
    record_.revertRecord();
    return true;
}

} // namespace shell
