/*
 * Shows a table through a `RowWindow`, which holds a stretch of the cursor's rows rather than the
 * whole table. `load` asks for as many rows as fit, and `showPosition` then brings the highlight
 * and the scroll bar into line with the cursor. Column widths are settled in the constructor from
 * declared widths, masks and headings, and `fitTexts` may widen them to suit the data. The form
 * reaches the grid through one `GridControl`, while scrolling and resizing run through `act`.
 */
#include "platform/forms/grid/grid.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"
#include "platform/forms/qt_text.hpp"

#include <QAbstractButton>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace forms {
namespace {

constexpr int scrollRange = 1000;
constexpr int widestGrid = 1240;
constexpr int formMargins = 48;
constexpr int cellMargins = 14;
/// A few pages: enough to judge a column by, and read in no time.
constexpr int measuredRows = 50;
/// Declared widths suit a font whose digits are this many pixels wide.
constexpr double declaredDigitWidth = 6.0;
/// A text this short is a code or a telephone number, and is of no use with its end cut off.
constexpr int longestCode = 12;

// The form treats the whole grid as one control. Its source is not fixed: it names the field of
// the current cell and changes as that moves.
class GridControl : public Control {
public:
    explicit GridControl(Grid* grid) : Control(grid), grid_(*grid) {}

    std::string source() const override { return grid_.activeSource(); }
    bool keeps(const QKeyEvent& event) const override { return grid_.keeps(event); }
    bool hasTyping() const override { return grid_.isEditingCell(); }
    bool commit() override { return grid_.commitCell(); }
    void commitQuietly() override { grid_.dropCell(); }
    void refresh() override { grid_.reload(); }

private:
    Grid& grid_;
};

/// Where cells matter, sets the current one off from the rest of its highlighted row.
class CellMarker : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // The current cell keeps the view's strong highlight; the others in its selected row get a
        // pale one with ordinary text. The cast needs the delegate's parent to be the table view,
        // as `allowEditing` arranges.
        if (index == static_cast<const QTableView*>(parent())->currentIndex())
            return;
        option->palette.setColor(QPalette::Highlight, QColor(0xd5e4f5));
        option->palette.setColor(QPalette::HighlightedText, option->palette.color(QPalette::Text));
    }
};

/// A heading may stand over the columns after its own, as long as they stay beside it.
class Headings : public QHeaderView {
public:
    Headings(const std::vector<Column>& columns, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), columns_(columns) {}

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logical) const override {
        const int first = spanStart(logical);
        if (first == logical && columns_[first].span <= 1)
            return QHeaderView::paintSection(painter, rect, logical);
        // Each covered section paints its part of one section as wide as them all.
        int width = 0;
        // If column 2 spans three columns of 50, 60 and 70 pixels, each of the three paints the
        // same 180-pixel heading and the clip keeps only its own part, so the text runs on across
        // the borders.
        for (int column = first; column < first + columns_[first].span && column < count(); ++column)
            width += sectionSize(column);
        const QRect whole(sectionViewportPosition(first), rect.top(), width, rect.height());
        painter->save();
        painter->setClipRect(rect);
        QHeaderView::paintSection(painter, whole, first);
        painter->restore();
    }

private:
    /// The column whose heading stands over this one.
    int spanStart(int logical) const {
        // With a span of 3 on column 1, column 3 is covered, as 1 + 3 > 3, and column 4 is not.
        // Columns can be dragged, so the distance on screen must still equal the distance in the
        // declaration; a column moved away paints its own heading.
        for (int first = 0; first < logical; ++first)
            if (first + columns_[first].span > logical)
                return visualIndex(logical) - visualIndex(first) == logical - first ? first : logical;
        return logical;
    }

    const std::vector<Column>& columns_;
};

} // namespace

Grid::Grid(Form& form, tables::Cursor& cursor, std::string alias, std::vector<Column> columns)
    : QTableView(&form), form_(form), cursor_(cursor), alias_(std::move(alias)),
      rows_(new RowWindow(cursor, std::move(columns), this)), scrollBar_(new QScrollBar(this)) {
    setHorizontalHeader(new Headings(rows_->columns(), this));
    setModel(rows_);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setEditTriggers(NoEditTriggers);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalHeader()->hide();
    findChild<QAbstractButton*>()->hide(); // the corner between the two headers
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(16);
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->ensurePolished();
    for (int column = 0; column < rows_->columnCount(); ++column) {
        setColumnWidth(column, naturalWidth(column));
        wantedWidth_ += naturalWidth(column);
    }

    scrollBar_->setPageStep(scrollRange / 10);
    scrollBar_->setMaximum(scrollRange);
    // `actionTriggered` comes from the user's handling of the bar and not from `setValue`, so
    // `showPosition` can move the slider without starting another scroll.
    connect(scrollBar_, &QScrollBar::actionTriggered, this,
            [this](int action) { act([&] { scrollBarUsed(action); }); });
}

Item Grid::item() {
    return {[this](Form& form) {
        form.add(std::make_unique<GridControl>(this));
        return Piece{.widget = this, .wide = true, .tall = true, .whole = true};
    }};
}

void Grid::allowEditing(const std::string& fixedField) {
    fixedField_ = fixedField;
    editing_ = true;
    setItemDelegate(new CellMarker(this));
}

bool Grid::editable() const {
    return editing_ && form_.editable();
}

int Grid::naturalWidth(int column) const {
    const Mask& mask = rows_->mask(column);
    const Column& declared = rows_->columns()[column];
    const int characters = std::clamp(mask.displayWidth() > 0 ? mask.displayWidth() : 24, 1, 32);
    const int byField = widthOfCharacters(*this, characters, mask.kind != Mask::Kind::Text);
    // A declared 90 pixels becomes 120 in a font with digits 8 pixels wide: 90 * 8 / 6.
    int width = int(declared.width * fontMetrics().horizontalAdvance(u'0') / declaredDigitWidth);
    // The field's own width is the least for a date and for a column without a declared width;
    // short codes have a floor too, while longer texts may be declared narrower.
    if (width == 0 || mask.kind == Mask::Kind::Date)
        width = std::max(width, byField);
    else if (mask.kind == Mask::Kind::Text && characters <= longestCode)
        width = std::max(width, widthOfCharacters(*this, characters, true));

    // The heading spreads over the following columns, so it must not widen this one alone.
    if (declared.span > 1)
        return width;
    QFont bold = font();
    bold.setBold(true);
    return std::max(width, QFontMetrics(bold).size(0, qt(declared.heading)).width() + 16);
}

int Grid::neededWidth(int column) const {
    int width = 0;
    for (int row = 0; row < rows_->rowCount(); ++row) {
        const QString text = rows_->index(row, column).data().toString();
        width = std::max(width, fontMetrics().horizontalAdvance(text) + cellMargins);
    }
    return width;
}

// Text columns grow to their longest measured text as far as the room allows: wanting 80 more with
// the hint at 900 of 952 gives 52. Each growth enters `wantedWidth_` and so the next hint, which
// gives earlier columns the first claim.
void Grid::fitTexts() {
    rows_->load(0, measuredRows);
    const int widest = std::min(widestGrid, form_.desktop().area().width() - formMargins);
    for (int column = 0; column < rows_->columnCount(); ++column) {
        const int growth = std::min(neededWidth(column) - naturalWidth(column), widest - sizeHint().width());
        if (rows_->mask(column).kind == Mask::Kind::Text && growth > 0) {
            setColumnWidth(column, naturalWidth(column) + growth);
            wantedWidth_ += growth;
        }
    }
}

QSize Grid::sizeHint() const {
    const int width = 2 * frameWidth() + wantedWidth_ + scrollBar_->sizeHint().width();
    return {std::min(width, widestGrid), 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
                                             visibleRows_ * verticalHeader()->defaultSectionSize()};
}

std::string Grid::activeSource() const {
    return alias_ + "." + rows_->columns()[column_].field;
}

int Grid::capacity() const {
    // Counts whole rows: 250 pixels at 24 a row give 10. The least is 1, so that a row is asked
    // for even when the viewport has no height.
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

void Grid::act(const Action& action) {
    if (!form_.isReleased())
        form_.desktop().guarded(action);
}

void Grid::reload() {
    // While a cell editor is open the rows stay put beneath it. Otherwise the current row's place
    // in the window is asked for again, or the middle when there is none.
    if (!editor_)
        load(rows_->currentRow() < 0 ? capacity() / 2 : rows_->currentRow());
}

void Grid::load(int row) {
    rows_->load(row, capacity());
    showPosition();
}

void Grid::showPosition() {
    // Only where cells matter does the view follow the current one sideways.
    setAutoScroll(editing_);
    setCurrentIndex(rows_->index(rows_->currentRow(), column_));
    viewport()->update();

    const bool all = rows_->showsFirst() && rows_->showsLast();
    // When both ends of the table are in view there is nothing to scroll, and the bar's width goes
    // to the columns.
    if (scrollBar_->isHidden() != all) {
        scrollBar_->setHidden(all);
        updateGeometries();
    }
    // A slider held by the mouse must not be pulled away by a new value.
    if (scrollBar_->isSliderDown() || all)
        return;
    // 0 and 1000 are kept for the true ends: a fraction of 0.0004 would be cut to 0 and is lifted
    // to 1.
    const int between = std::clamp(int(cursor_.fraction() * scrollRange), 1, scrollRange - 1);
    scrollBar_->setValue(rows_->showsFirst() ? 0 : rows_->showsLast() ? scrollRange : between);
}

void Grid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    // Behind a modal form the cursor may be in other hands; the next refresh catches up.
    if (isVisible() && form_.desktop().area().isReachable(form_) &&
        event->size().height() != event->oldSize().height())
        act([this] { reload(); });
}

// With no rows the view would show nothing of the focus: it marks where the first row's cell would be.
void Grid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (!hasFocus() || hasCurrentRow())
        return;
    QPainter painter(viewport());
    constexpr int line = 2;
    painter.setPen(QPen(palette().color(QPalette::Highlight), line, Qt::DashLine));
    const QRect cell(columnViewportPosition(column_), 0, columnWidth(column_),
                     verticalHeader()->defaultSectionSize());
    painter.drawRect(cell.adjusted(line, line, -line, -line));
}

void Grid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// The view's own scroll bar would count the loaded rows; ours stands for the whole table.
void Grid::updateGeometries() {
    // Setting the viewport margins can resize the viewport, which calls this method again; the
    // flag ends that recursion.
    if (arranging_)
        return;
    const QScopedValueRollback arranging(arranging_, true);
    const int barWidth = scrollBar_->isHidden() ? 0 : scrollBar_->sizeHint().width();
    const int headerHeight = horizontalHeader()->sizeHint().height();
    setViewportMargins(0, headerHeight, barWidth, 0);
    const QRect rows = viewport()->geometry();
    horizontalHeader()->setGeometry(rows.left(), rows.top() - headerHeight, rows.width(), headerHeight);
    scrollBar_->setGeometry(rows.right() + 1, rows.top() - headerHeight, barWidth,
                            rows.height() + headerHeight);
    // Hidden as it is, its height tells the view how many rows to paint.
    verticalHeader()->setGeometry(rows.left(), rows.top(), 0, rows.height());
    // The slot is protected in another object, so it is called by name.
    QMetaObject::invokeMethod(verticalHeader(), "updateGeometries");
    // Columns 1300 pixels long in a view of 1000 give a maximum of 300; where they are shorter the
    // range collapses to 0.
    horizontalScrollBar()->setRange(0, horizontalHeader()->length() - rows.width());
    horizontalScrollBar()->setPageStep(rows.width());
    horizontalScrollBar()->setSingleStep(40);
}

} // namespace forms
