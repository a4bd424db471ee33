#pragma once

#include "platform/forms/controls/mask.hpp"
#include "platform/forms/grid/column.hpp"
#include "platform/tables/cursor.hpp"

#include <QAbstractTableModel>

namespace forms {

/// The rows of a cursor that are on screen, and no others: a table of any size opens at once. The cursor's
/// current record is always one of them.
class RowWindow : public QAbstractTableModel {
public:
    RowWindow(tables::Cursor& cursor, std::vector<Column> columns, QObject* parent);

    const std::vector<Column>& columns() const { return columns_; }
    const Mask& mask(int column) const { return masks_[column]; }

    /// Reads up to `capacity` rows around the current record, with that one as near to `row` as may be. A
    /// record that the view no longer shows gives way to its neighbour.
    void load(int row, int capacity);
    /// Makes one of the loaded rows the cursor's current record, and reads it anew.
    void goToRow(int row);
    /// -1 when there are no rows.
    int currentRow() const { return current_; }
    bool showsFirst() const { return showsFirst_; }
    bool showsLast() const { return showsLast_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    struct Line {
        tables::RecordNumber record;
        QStringList cells;
    };

    Line readLine() const;
    std::vector<Line> walk(tables::RecordNumber from, int direction, int count, bool& reachedEnd);
    QVariant alignment(int column) const;

    tables::Cursor& cursor_;
    std::vector<Column> columns_;
    std::vector<Mask> masks_;
    std::vector<Line> lines_;
    int current_ = -1;
    bool showsFirst_ = true;
    bool showsLast_ = true;
};

} // namespace forms
