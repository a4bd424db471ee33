/*
 * Carries out the Edit menu on whichever text box has the focus, and searches and replaces in it.
 * ActiveText hides whether that is a one-line box or a memo; TextSearch asks for a new one at each
 * step and keeps only the texts and the case setting between searches. Callers test mayFind() or
 * mayReplace() first, since reading a selection needs an active box.
 */
#include "shell/framework/commands/editing.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/framework/dialog.hpp"

#include <QLineEdit>
#include <QPlainTextEdit>

using forms::qt;

namespace shell {
namespace {

// A template because the two Qt editors have these functions under the same names but share no
// base class that declares them. Clear must not come here, as the last branch would select
// everything; ActiveText::edit deals with it beforehand.
template <class Editor>
void apply(Edit command, Editor& editor) {
    if (command == Edit::Undo)
        editor.undo();
    else if (command == Edit::Redo)
        editor.redo();
    else if (command == Edit::Cut)
        editor.cut();
    else if (command == Edit::Copy)
        editor.copy();
    else if (command == Edit::Paste)
        editor.paste();
    else
        editor.selectAll();
}

/// With its blanks, which count in a search.
QString typed(const Dialog& dialog, const char* variable) {
    return qt(dialog.workspace().get(variable).text());
}

} // namespace

// The form's own focus, since the keyboard may be with the menu bar just now.
ActiveText::ActiveText(const forms::Desktop& desktop) {
    if (const forms::Form* form = desktop.activeForm()) {
        // Each cast gives null for another kind of widget, so at most one of the two pointers is
        // set.
        line_ = qobject_cast<QLineEdit*>(form->focusWidget());
        memo_ = qobject_cast<QPlainTextEdit*>(form->focusWidget());
    }
}

bool ActiveText::writable() const {
    return line_ ? !line_->isReadOnly() : memo_ && !memo_->isReadOnly();
}

bool ActiveText::allows(Edit command) const {
    // Has to come first, because selection() uses one of the pointers without testing it.
    if (!*this)
        return false;
    const bool selected = selection().first != selection().second;
    switch (command) {
    case Edit::Undo:
        return writable() && (line_ ? line_->isUndoAvailable() : memo_->document()->isUndoAvailable());
    case Edit::Redo:
        return writable() && (line_ ? line_->isRedoAvailable() : memo_->document()->isRedoAvailable());
    case Edit::Cut:
    case Edit::Clear:
        return writable() && selected;
    case Edit::Copy:
        return selected;
    case Edit::Paste:
        return writable();
    case Edit::SelectAll:
        break;
    }
    return true;
}

void ActiveText::edit(Edit command) {
    if (command == Edit::Clear)
        replaceSelection({});
    else
        line_ ? apply(command, *line_) : apply(command, *memo_);
}

QString ActiveText::text() const {
    // The displayed text keeps the blanks of an input mask, which text() would strip, so positions
    // found in it agree with those that select() takes.
    return line_ ? line_->displayText() : memo_->toPlainText();
}

std::pair<int, int> ActiveText::selection() const {
    if (memo_)
        return {memo_->textCursor().selectionStart(), memo_->textCursor().selectionEnd()};
    if (line_->hasSelectedText())
        return {line_->selectionStart(), line_->selectionEnd()};
    return {line_->cursorPosition(), line_->cursorPosition()};
}

void ActiveText::select(int start, int length) {
    if (line_)
        return line_->setSelection(start, length);
    // textCursor() gives a copy, so nothing moves on screen until setTextCursor. The anchor goes
    // to the start and the caret to the end.
    QTextCursor cursor = memo_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
}

void ActiveText::replaceSelection(const QString& text) {
    // Both calls overwrite the selected text, or insert at the caret when nothing is selected.
    line_ ? line_->insert(text) : memo_->insertPlainText(text);
}

ActiveText TextSearch::active() const {
    return ActiveText(call_.application.desktop());
}

bool TextSearch::mayFind() const {
    // Leaves out dialogs, so a search cannot be started from within the Find dialog itself.
    return active() && !dynamic_cast<const Dialog*>(call_.application.desktop().activeForm());
}

bool TextSearch::mayReplace() const {
    return mayFind() && active().writable();
}

void TextSearch::find() {
    // Read before the dialog opens, because the active form may then be the dialog with its own
    // boxes. Starting where the selection begins lets Find hit the text that is already selected.
    const int from = active().selection().first;
    Dialog dialog(call_, "Find");
    const forms::Item body = forms::column(dialog.box("sought", "Look for", sought_.toStdString()).wide(),
                                           dialog.check("Match &case", matchCase_));
    if (!dialog.ask(body, {"Find"}))
        return;
    sought_ = typed(dialog, "sought");
    selectNext(from);
}

void TextSearch::findAgain() {
    if (sought_.isEmpty())
        find();
    else
        selectNext(active().selection().second);
}

void TextSearch::replace() {
    const int from = active().selection().first;
    Dialog dialog(call_, "Replace");
    const forms::Item body =
        forms::column(dialog.box("sought", "Look for", sought_.toStdString()).wide(),
                      dialog.box("replacement", "Replace with", replacement_.toStdString()).wide(),
                      dialog.check("Match &case", matchCase_));
    const std::optional<int> answer = dialog.ask(body, {"&Replace", "Replace &All"});
    if (!answer)
        return;
    sought_ = typed(dialog, "sought");
    replacement_ = typed(dialog, "replacement");
    // The hit is left selected, so a single replacement just overwrites it. Replace All also goes
    // ahead only if there is at least one hit.
    if (selectNext(from))
        answer == 0 ? active().replaceSelection(replacement_) : replaceAll();
}

bool TextSearch::selectNext(int from) {
    if (sought_.isEmpty() || !active())
        return false;
    const QString text = active().text();
    // In "one two one", a search for "one" from 5 finds 8; from 9 it finds nothing and starts over
    // at 0.
    qsizetype found = text.indexOf(sought_, from, sensitivity());
    if (found < 0)
        found = text.indexOf(sought_, 0, sensitivity());
    if (found < 0)
        call_.prompts().mention('"' + sought_.toStdString() + "\" was not found");
    else
        active().select(int(found), int(sought_.size()));
    return found >= 0;
}

// In one stroke, so that one Undo takes it back.
void TextSearch::replaceAll() {
    ActiveText box = active();
    const QString before = box.text();
    const QString wanted = QString(before).replace(sought_, replacement_, sensitivity());
    box.edit(Edit::SelectAll);
    box.replaceSelection(wanted);
    // Typing goes through the box's own limits, so the result is compared with what was wanted. A
    // box that only changes the letter case has taken the text; any other difference puts the old
    // text back.
    if (box.text().compare(wanted, Qt::CaseInsensitive) == 0)
        return;
    box.edit(Edit::SelectAll);
    box.replaceSelection(before);
    call_.prompts().mention("The new text does not fit this box");
}

} // namespace shell
