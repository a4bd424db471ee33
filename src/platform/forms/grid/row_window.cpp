/*
 * Presents the few records around a cursor's current one as a table model, with each cell turned
 * into text when its record is read. Loading walks the cursor both ways from the current record,
 * puts it back there, and then tells the view which rows came, went or changed. Choosing a row
 * moves the cursor and reads only that row again. The cursor is shared with the grid, which moves
 * it between calls, so each load starts from wherever it stands.
 */
#include "platform/forms/grid/row_window.hpp"

#include "platform/forms/qt_text.hpp"

namespace forms {
namespace {

/// No column is wide enough to show more of a memo.
constexpr int longestCell = 200;

} // namespace

RowWindow::RowWindow(tables::Cursor& cursor, std::vector<Column> columns, QObject* parent)
    : QAbstractTableModel(parent), cursor_(cursor), columns_(std::move(columns)) {
    // One mask for each column, under the same index.
    for (const Column& column : columns_)
        masks_.emplace_back(cursor.field(column.field));
}

RowWindow::Line RowWindow::readLine() const {
    Line line{cursor_.recordNumber()};
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const std::string& field = columns_[column].field;
        const QString text = masks_[column].display(cursor_.get(field)).left(longestCell);
        // A memo's lines are run together; the blanks of a code are part of it.
        line.cells << (cursor_.field(field).type == tables::FieldType::Memo ? text.simplified() : text);
    }
    return line;
}

// Lines come nearest first, so those read backwards are in reverse. The cursor is left where the
// walk stopped, and the caller has to put it back.
std::vector<RowWindow::Line> RowWindow::walk(tables::RecordNumber from, int direction, int count,
                                             bool& reachedEnd) {
    std::vector<Line> lines;
    cursor_.goTo(from);
    for (;;) {
        cursor_.skip(direction);
        // Tested before the count, one record beyond the last wanted: with exactly 3 records left
        // and a count of 3, the fourth skip finds the end and reports it.
        reachedEnd = cursor_.eof() || cursor_.bof();
        if (reachedEnd || std::ssize(lines) >= count)
            return lines;
        lines.push_back(readLine());
    }
}

void RowWindow::load(int row, int capacity) {
    // A record that was deleted or filtered out gives way to the next one, and past the end to the
    // last. If the cursor is at its end even then, there are no rows.
    if (!cursor_.eof() && !cursor_.visible())
        cursor_.skip();
    if (cursor_.eof())
        cursor_.goBottom();

    std::vector<Line> lines;
    int current = -1;
    showsFirst_ = showsLast_ = true;
    if (!cursor_.eof()) {
        const Line here = readLine();
        // With a capacity of 16 and row 5, up to 5 records are read above and 10 below. If only 2
        // exist above, 13 are read below.
        auto above = walk(here.record, -1, std::clamp(row, 0, capacity - 1), showsFirst_);
        const auto below = walk(here.record, +1, capacity - 1 - int(above.size()), showsLast_);
        // Near the end of the table the rows above fill what is missing below: with 3 below, up to
        // 12 are read above.
        if (showsLast_ && !showsFirst_)
            above = walk(here.record, -1, capacity - 1 - int(below.size()), showsFirst_);
        cursor_.goTo(here.record);

        current = int(above.size());
        lines.assign(above.rbegin(), above.rend());
        lines.push_back(here);
        lines.insert(lines.end(), below.begin(), below.end());
    }

    // Told row by row, because a reset would cost the view its columns' order and widths.
    if (const int count = int(lines.size()); count < rowCount()) {
        // The surplus is taken off the end, whichever records have gone; the contents are all
        // replaced further down.
        beginRemoveRows({}, count, rowCount() - 1);
        lines_.resize(count);
        endRemoveRows();
    } else if (count > rowCount()) {
        beginInsertRows({}, rowCount(), count - 1);
        // Between the two calls, so that `rowCount` is right as soon as the view hears of the new
        // rows.
        lines_ = lines;
        endInsertRows();
    }
    lines_ = std::move(lines);
    current_ = current;
    if (!lines_.empty())
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void RowWindow::goToRow(int row) {
    // The row must be a loaded one. Its record may have changed since, hence the new reading.
    cursor_.goTo(lines_[row].record);
    lines_[row] = readLine();
    current_ = row;
}

int RowWindow::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

int RowWindow::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant RowWindow::alignment(int column) const {
    // Headings use this too, so they stand over their numbers at the right.
    const bool number = masks_[column].kind == Mask::Kind::Number;
    return ((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter).toInt();
}

QVariant RowWindow::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole)
        return lines_[index.row()].cells[index.column()];
    return role == Qt::TextAlignmentRole ? alignment(index.column()) : QVariant();
}

QVariant RowWindow::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return qt(columns_[section].heading);
    return role == Qt::TextAlignmentRole ? alignment(section) : QVariant();
}

} // namespace forms
