// Moving through a grid by keyboard and mouse, and typing into its cells.

#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/controls/masked_edit.hpp"
#include "platform/forms/controls/storable.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/grid/grid.hpp"
#include "platform/tables/text.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace forms {
namespace {

/// In the system's pauses between two keys, of 0.4 seconds as a rule.
constexpr int searchPause = 3;
constexpr int memoEditorRows = 4;

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Ctrl with a letter arrives as an unprintable control character, so isPrint() drops it; Alt with
// a letter can carry a printable one, so that is ruled out by its modifier.
bool isCharacter(const QKeyEvent& event) {
    return !event.text().isEmpty() && event.text().front().isPrint() &&
           !(event.modifiers() & Qt::AltModifier);
}

/// Whether the cursor's order has text keys, which alone can be searched letter by letter.
bool hasTextKeys(const tables::Cursor& cursor) {
    // The type comes from evaluating the key on the current record, so the cursor has to stand on
    // one.
    for (const tables::Tag& tag : cursor.tags())
        if (tag.name == cursor.order())
            return cursor.evaluate(tag.key).type() == tables::Value::Type::Text;
    // An order that is no tag of the cursor has no keys to search.
    return false;
}

} // namespace

bool Grid::keeps(const QKeyEvent& event) const {
    const int key = event.key();
    const bool plain = !(event.modifiers() & Qt::ControlModifier);
    // Counted as the columns stand on screen, because the user may have dragged them. With three
    // columns, Tab is kept at places 0 and 1 but not at 2, where it leaves the grid; Shift+Tab
    // leaves it at place 0.
    const int place = horizontalHeader()->visualIndex(column_);
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return plain && editable() && hasCurrentRow() &&
               place != (key == Qt::Key_Tab ? rows_->columnCount() - 1 : 0);
    // On a form that is idle these two go from one of its records to the next.
    if (key == Qt::Key_PageUp || key == Qt::Key_PageDown)
        return plain && (!editing_ || editable());
    // Escape belongs to the grid only while a cell is open; otherwise it goes the ordinary way.
    return key == Qt::Key_Up || key == Qt::Key_Down || isEnter(key) || (key == Qt::Key_Escape && editor_);
}

bool Grid::event(QEvent* event) {
    // The toolkit would take Tab for a change of focus before `keyPressEvent` saw it.
    if (event->type() != QEvent::KeyPress || !keeps(*static_cast<QKeyEvent*>(event)))
        return QTableView::event(event);
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
}

void Grid::keyPressEvent(QKeyEvent* event) {
    // An open cell gets its keys through `eventFilter` instead. Without a current row there is
    // nothing to move from.
    if (!editor_ && hasCurrentRow())
        act([&] { takeKey(*event); });
}

void Grid::takeKey(QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Up:
        return moveRows(-1);
    case Qt::Key_Down:
        return moveRows(+1);
    case Qt::Key_PageUp:
        return moveRows(-capacity());
    case Qt::Key_PageDown:
        return moveRows(capacity());
    case Qt::Key_Home:
        cursor_.goTop();
        return load(0);
    case Qt::Key_End:
        cursor_.goBottom();
        return load(capacity());
    case Qt::Key_Left:
    case Qt::Key_Backtab:
        return moveColumns(-1);
    case Qt::Key_Right:
    case Qt::Key_Tab:
        return moveColumns(+1);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In a grid with no `onChosen`, Enter goes on to the next column as Tab does.
        return onChosen ? onChosen() : moveColumns(+1);
    case Qt::Key_F2:
        return openCell();
    default:
        break;
    }
    if (isCharacter(event) && !editable()) {
        search(event.text());
    } else if (editable() && (isCharacter(event) || event.key() == Qt::Key_Backspace)) {
        openCell();
        // The key that opened the cell is passed on as its first typing. In a one-line cell
        // everything is selected, so it replaces the old value; in a memo it acts at the end of
        // the text. The editor is still null if `openCell` refused, as for the fixed field.
        QKeyEvent first(QEvent::KeyPress, event.key(), event.modifiers(), event.text());
        if (editor_)
            QApplication::sendEvent(editor_, &first);
    }
}

// Needs a current row: with no rows, the upper bound of the clamp would be -1, below its lower
// one.
void Grid::moveRows(int count) {
    const int row = rows_->currentRow();
    // Under a narrow filter, loading searches the whole table for rows that are not there.
    const int inView = std::clamp(row + count, 0, rows_->rowCount() - 1);
    // With 16 rows loaded, +5 from row 14 gives 19, clamped to 15. That row is taken as it is if
    // the table ends there; otherwise the cursor has to fetch more.
    if (inView == row + count || (count < 0 ? rows_->showsFirst() : rows_->showsLast())) {
        rows_->goToRow(inView);
        // `goToRow` has just read the record anew, and a change made elsewhere may have put it
        // outside the filter. Then the rows are loaded again.
        return cursor_.visible() ? showPosition() : reload();
    }
    // The cursor still stands on the current record, so it can skip from there. A single step asks
    // for the row just past the edge, while a page asks for the same row as before, so that the
    // highlight stays at its height.
    cursor_.skip(count);
    load(std::abs(count) == 1 ? row + count : row);
}

// The highlight stays on its record while that remains in view, and otherwise passes to the record
// at the edge. The cell is stored first, because that reloads the rows and may change which one is
// current.
void Grid::scrollRows(int count) {
    if (!hasCurrentRow() || !commitCell() || (count < 0 ? rows_->showsFirst() : rows_->showsLast()))
        return;
    // With the current row at 2 and a count of 5, this is -3, clamped to 0: the cursor skips 3
    // records on, and that record goes to the top. From row 8 it is 3, and the cursor stays where
    // it is.
    const int row = rows_->currentRow() - count;
    const int inView = std::clamp(row, 0, rows_->rowCount() - 1);
    cursor_.skip(inView - row);
    load(inView);
}

void Grid::moveColumns(int count) {
    // Without editing, the keys scroll sideways by a quarter of the width, 200 pixels in a view of
    // 800.
    if (!editing_) {
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + count * viewport()->width() / 4);
        return;
    }
    // Steps go by place on screen and are turned back into the column's own number, which is what
    // `column_` holds.
    const int place = horizontalHeader()->visualIndex(column_) + count;
    column_ = horizontalHeader()->logicalIndex(std::clamp(place, 0, rows_->columnCount() - 1));
    showPosition();
}

void Grid::scrollBarUsed(int action) {
    // Taken before `commitCell`, which can reload the rows.
    const int position = scrollBar_->sliderPosition();
    if (action == QScrollBar::SliderSingleStepAdd || action == QScrollBar::SliderSingleStepSub) {
        scrollRows(action == QScrollBar::SliderSingleStepAdd ? 1 : -1);
    } else if (action == QScrollBar::SliderPageStepAdd || action == QScrollBar::SliderPageStepSub) {
        scrollRows(action == QScrollBar::SliderPageStepAdd ? capacity() : -capacity());
    } else if (commitCell()) {
        // Dragging the slider ends up here: position 250 of 1000 goes to fraction 0.25. Without
        // the cast, whole-number division would give 0 everywhere but at the end.
        cursor_.goToFraction(double(position) / scrollBar_->maximum());
        load(0);
    }
}

void Grid::search(const QString& letters) {
    if (!hasTextKeys(cursor_))
        return;
    // At an interval of 400 milliseconds, a pause of more than 1200 starts a new word. The timer
    // is invalid until the first letter.
    if (!sinceSearch_.isValid() ||
        sinceSearch_.hasExpired(searchPause * QApplication::keyboardInputInterval()))
        searched_.clear();
    // Started again at each letter, so the pause is measured from the last one and a long word may
    // take its time.
    sinceSearch_.start();
    searched_ += letters;

    // A search that fails may leave the cursor elsewhere, so it is put back to agree with the
    // highlighted row.
    const tables::RecordNumber before = cursor_.recordNumber();
    const std::string typed = searched_.toStdString();
    // Tried as typed, then in the two other spellings; the first hit wins. It is asked for a
    // quarter of the way down, at row 4 of 16, to show some of what precedes it.
    if (cursor_.seek(typed) || cursor_.seek(tables::upper(typed)) || cursor_.seek(tables::proper(typed)))
        load(capacity() / 4);
    else
        cursor_.goTo(before);
}

void Grid::mousePressEvent(QMouseEvent* event) {
    act([&] {
        // Before looking for the cell under the mouse, because storing reloads the rows. A value
        // that is refused keeps the user where he is.
        if (!commitCell())
            return;
        if (const QModelIndex cell = indexAt(event->position().toPoint()); cell.isValid()) {
            column_ = cell.column();
            rows_->goToRow(cell.row());
            showPosition();
        }
    });
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    // The toolkit sends the second press only as a double click, so the row is made current here.
    // If the open cell could not be stored, `editor_` is still set and nothing is chosen.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton && !editor_ && indexAt(event->position().toPoint()).isValid())
        act([this] { onChosen ? onChosen() : openCell(); });
}

void Grid::contextMenuEvent(QContextMenuEvent* event) {
    act([&] {
        if (onShortcutMenu && commitCell())
            onShortcutMenu(event->reason() == QContextMenuEvent::Keyboard ? keyboardMenuPlace()
                                                                          : event->globalPos());
    });
}

QPoint Grid::keyboardMenuPlace() const {
    // The current cell may be scrolled partly or wholly out of sight; the menu then opens under
    // the visible part, or in the middle of the grid.
    const QRect cell = visualRect(currentIndex()).intersected(viewport()->rect());
    return cell.isEmpty() ? mapToGlobal(rect().center()) : viewport()->mapToGlobal(cell.bottomLeft());
}

void Grid::wheelEvent(QWheelEvent* event) {
    constexpr int anglePerRow = 40;
    // Small turns add up. A usual notch of -120 scrolls 3 rows down; a touchpad's -50 scrolls 1
    // and leaves -10 for the next event.
    wheel_ += event->angleDelta().y();
    if (const int count = -wheel_ / anglePerRow; count != 0)
        act([&] { scrollRows(count); });
    wheel_ %= anglePerRow;
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - event->angleDelta().x());
}

void Grid::openCell() {
    const std::string& field = rows_->columns()[column_].field;
    if (!editable() || field == fixedField_)
        return;
    // Another user may have deleted the record since its row was read.
    if (cursor_.deleted()) {
        reload();
        form_.prompts().tell(deletedMeanwhile);
        return;
    }
    const tables::Value value = cursor_.get(field);
    // Scrolled first, because the editor is placed where the cell is after that.
    scrollTo(currentIndex());
    QRect place = visualRect(currentIndex());
    if (cursor_.field(field).type == tables::FieldType::Memo) {
        auto* memo = new MemoText(fromMemo(value.text()), viewport());
        memo->moveCursor(QTextCursor::End);
        // A memo gets the height of four rows, but no more than the view, and is moved up if it
        // would hang out. In a view 300 high, an editor of 80 that starts at 260 would end at 339,
        // so it is moved to end at 299.
        place.setHeight(std::min(place.height() * memoEditorRows, viewport()->height()));
        place.moveBottom(std::min(place.bottom(), viewport()->height() - 1));
        editor_ = memo;
    } else {
        auto* line = new MaskedEdit(rows_->mask(column_), viewport());
        line->showValue(value, true);
        line->selectAll();
        editor_ = line;
    }
    editor_->setGeometry(place);
    // Lets the grid see each key before the editor does.
    editor_->installEventFilter(this);
    editor_->show();
    // So that the cell gets the keyboard back after a dialog or another form has had it.
    setFocusProxy(editor_);
    editor_->setFocus();
}

// Enter and the keys that move store the cell, Esc drops it, and Shift+Enter starts a memo's next line.
bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_ || event->type() != QEvent::KeyPress)
        return QTableView::eventFilter(watched, event);
    auto& key = *static_cast<QKeyEvent*>(event);
    const bool inMemo = qobject_cast<QPlainTextEdit*>(editor_) != nullptr;
    const bool memoKey = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down ||
                         (isEnter(key.key()) && key.modifiers() & Qt::ShiftModifier);
    // False leaves the key to the editor, as for letters, Left and Right, and for the keys that a
    // memo needs for its own lines.
    if (!keeps(key) || (inMemo && memoKey))
        return false;
    // The cell is stored before the cursor moves, or the value would go into another record. Enter
    // does not pass through `takeKey`, which would call `onChosen`.
    act([&] {
        if (key.key() == Qt::Key_Escape)
            dropCell();
        else if (commitCell())
            isEnter(key.key()) ? moveColumns(+1) : takeKey(key);
    });
    // The editor must not handle the key as well; by now it may be hidden and waiting to be
    // deleted.
    return true;
}

bool Grid::commitCell() {
    // True with no open cell, so callers need not ask first.
    if (!editor_)
        return true;
    const std::string& field = rows_->columns()[column_].field;
    if (const auto* memo = qobject_cast<QPlainTextEdit*>(editor_)) {
        // A memo that was only looked at is not written back.
        if (memo->document()->isModified())
            cursor_.set(field, toMemo(memo->toPlainText()));
    } else if (const auto* line = static_cast<MaskedEdit*>(editor_); line->hasTyping()) {
        // No value means that the typing cannot be read; the cell then stays open with it.
        const auto value = line->typedValue();
        if (!value) {
            form_.prompts().tell(invalidDate);
            return false;
        }
        cursor_.set(field, *value);
    }
    dropCell();
    // The new value may move the record within the order or out of the filter, so one row read
    // anew would not do.
    reload();
    return true;
}

void Grid::dropCell() {
    if (!editor_)
        return;
    // First, because `setFocus` on the grid would otherwise be passed straight back to the editor.
    setFocusProxy(nullptr);
    // Only if the editor had the focus, so that it is not pulled back from a control the user has
    // gone to.
    if (window()->focusWidget() == editor_)
        setFocus();
    editor_->hide();
    // Deleted later, because this can run inside the handling of the editor's own key. `editor_`
    // is cleared at once, so a second call does nothing.
    std::exchange(editor_, nullptr)->deleteLater();
}

} // namespace forms
