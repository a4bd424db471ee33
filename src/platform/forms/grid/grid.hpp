#pragma once

#include "platform/forms/grid/row_window.hpp"
#include "platform/forms/layout.hpp"

#include <QElapsedTimer>
#include <QTableView>

class QScrollBar;

namespace forms {

/// What to tell a user who sets out to change a record that is on screen, but no longer in its table.
inline constexpr auto deletedMeanwhile = "This record has been deleted by another user";

/// A list or grid over a cursor, in the cursor's order and filter. The highlighted row is the cursor's
/// current record. Letters typed into a grid that cannot be edited go to the first key that begins so.
class Grid : public QTableView {
public:
    /// `alias` is how the form's workspace knows the cursor; it goes into the control's source.
    Grid(Form& form, tables::Cursor& cursor, std::string alias, std::vector<Column> columns);

    /// Puts the grid into its form's layout and tab order.
    Item item();

    /// Cells can then be typed into, or opened with F2, while the form is editable; but not those of
    /// `fixedField`.
    void allowEditing(const std::string& fixedField = {});
    /// The size that it asks for.
    void setVisibleRows(int rows) { visibleRows_ = rows; }
    /// Widens text columns to what the first rows need, from the left, while the form still fits the main
    /// window. For a grid that is not shown yet.
    void fitTexts();

    /// Reads the rows again, around the cursor's current record.
    void reload();
    bool hasCurrentRow() const { return rows_->currentRow() >= 0; }
    const std::vector<Column>& columns() const { return rows_->columns(); }
    /// "alias.field" of the column that the user is in, wherever it has been dragged.
    std::string activeSource() const;

    /// A double click or Enter on a row.
    Action onChosen;
    /// A right click, which first makes its row current, or the keyboard's menu key; at this screen position.
    std::function<void(QPoint)> onShortcutMenu;
    /// Under the current cell, on screen: where a menu that the keyboard asks for opens.
    QPoint keyboardMenuPlace() const;

    bool isEditingCell() const { return editor_ != nullptr; }
    /// Stores the cell being typed into; false, after saying why, when its value cannot be taken.
    bool commitCell();
    void dropCell();
    bool keeps(const QKeyEvent& event) const;

    QSize sizeHint() const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent*) override {}
    void mouseReleaseEvent(QMouseEvent*) override {}
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void updateGeometries() override;

private:
    int naturalWidth(int column) const;
    int neededWidth(int column) const;
    int capacity() const;
    bool editable() const;
    void act(const Action& action);
    void load(int row);
    void showPosition();
    void takeKey(QKeyEvent& event);
    void moveRows(int count);
    void scrollRows(int count);
    void moveColumns(int count);
    void scrollBarUsed(int action);
    void search(const QString& letters);
    void openCell();

    Form& form_;
    tables::Cursor& cursor_;
    std::string alias_;
    std::string fixedField_;
    RowWindow* rows_;
    QScrollBar* scrollBar_;
    QWidget* editor_ = nullptr;
    int wantedWidth_ = 0; ///< of all columns, before the last is stretched or the user drags one
    int column_ = 0;
    int visibleRows_ = 16;
    int wheel_ = 0;
    bool editing_ = false;
    bool arranging_ = false;
    QString searched_;
    QElapsedTimer sinceSearch_;
};

} // namespace forms
