/*
 * Fills a drop-down list from a table and ties its text to a field or variable of the form.
 * Entering filters the table to the combo's question and rereads the rows; leaving lifts the
 * filter again. The table's cursor belongs to the form's workspace, so both its filter and its
 * position can be seen by other users of that cursor.
 */
#include "pickers/work/combos/table_combo.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>

using forms::qt;

namespace pickers {
namespace {

/// Makes the list drop down with all its columns.
void showColumns(QComboBox& list, const std::vector<forms::Column>& columns) {
    auto* view = new QTreeView;
    view->setHeaderHidden(true);
    view->setRootIsDecorated(false);
    view->setAllColumnsShowFocus(true);
    list.setView(view);
    // Two columns of 100 and 200 need 300, plus the scroll bar, which would otherwise cover part
    // of the last column.
    int width = view->verticalScrollBar()->sizeHint().width();
    for (int index = 0; const forms::Column& column : columns) {
        view->setColumnWidth(index++, column.width);
        width += column.width;
    }
    view->setMinimumWidth(width);
}

} // namespace

// The base copies combo.source before combo is moved from, and the row model takes its column
// count from combo_, since combo is spent by then. The list is the model's parent and so deletes
// it.
TableCombo::TableCombo(forms::Form& form, Combo combo, forms::DropDown* list)
    : BoundControl(list, form, {.source = combo.source}), combo_(std::move(combo)), list_(list),
      rows_(new QStandardItemModel(0, int(combo_.columns.size()), list)) {
    list->setParent(&form); // so that it is not lost when the table is not open
    list->setObjectName(qt(combo_.source));
    list->setAccessibleName(qt(combo_.caption));
    list->setModel(rows_);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(keyField().width + 2);
    // The model must be set by now, for the view has no columns to size without one.
    showColumns(*list, combo_.columns);
    // Qt emits activated for a user's choice and not for setCurrentIndex(), so refilling the list
    // does not commit anything.
    QObject::connect(list, &QComboBox::activated, list, [this, &form] {
        form.desktop().guarded([&] {
            if (commit())
                form.refresh();
        });
    });

    // The first fill needs the filter just while it reads.
    narrow();
    readRows();
    widen();
}

tables::Cursor& TableCombo::table() const {
    return form().workspace().cursor(combo_.table);
}

void TableCombo::enter() {
    narrow();
    readRows();
    BoundControl::enter();
}

bool TableCombo::leave() {
    // A refused leave keeps the filter, as the combo is still in use.
    if (!BoundControl::leave())
        return false;
    widen();
    return true;
}

void TableCombo::narrow() {
    if (const Question box = combo_.question ? combo_.question(combo_.source) : std::nullopt)
        table().setFilter({"box = ?", {*box}});
    narrowed_ = combo_.question != nullptr;
}

void TableCombo::widen() {
    // Clearing the flag makes a second call harmless: when show() follows leave(), it does not
    // wipe a filter set in between.
    if (std::exchange(narrowed_, false))
        table().setFilter({});
}

void TableCombo::readRows() {
    // Taken before the rows go, because emptying the model also drops the current item and its
    // text.
    const QString text = list_->currentText();
    rows_->setRowCount(0);
    tables::Cursor& cursor = table();
    for (cursor.goTop(); !cursor.eof(); cursor.skip()) {
        QList<QStandardItem*> cells;
        for (const forms::Column& column : combo_.columns)
            cells << new QStandardItem(
                qt(cursor.get(column.field).display(cursor.field(column.field).decimals)));
        rows_->appendRow(cells);
    }
    cursor.goTop();
    display(text);
}

void TableCombo::display(const QString& text) {
    // The index goes first: a text that is not on the list gives -1, which clears the text part.
    // Setting the text does nothing while the list has no text part.
    list_->setCurrentIndex(list_->findText(text));
    list_->setEditText(text);
}

void TableCombo::show(const tables::Value& value, bool active) {
    // The form may move the focus on without the rules for leaving.
    if (!active)
        widen();
    const QString text = qt(value.display(keyField().decimals));
    // A stored value that is not on the list is shown all the same, and kept.
    list_->setPlaceholderText(text);
    display(text);
    // Read back from the list, not taken from the value: a plain list has no current text for a
    // value it lacks, and hasTyping() would otherwise see a change nobody made.
    shown_ = list_->currentText();
}

std::optional<tables::Value> TableCombo::typed() const {
    const std::string text = list_->currentText().toStdString();
    return keyField().holdsNumber() ? tables::Value(tables::val(text)) : tables::Value(text);
}

} // namespace pickers
