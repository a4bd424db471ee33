/*
 * Turns descriptions of a form's parts into widgets. An Item holds a function that, given the
 * form, yields a Piece: a widget with its label, its span in cells and its wish for room.
 * Containers build their items in order and return a single Piece for the whole, so calls go
 * inwards and wishes to grow come back outwards. Long parts can be put into a scrolling area that
 * keeps column headings in view and stops at whole rows.
 */
#include "platform/forms/layout.hpp"

#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"
#include "platform/forms/qt_text.hpp"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace forms {
namespace {

constexpr int labelGap = 6;
constexpr int cellGap = 14;

QLabel* plainLabel(const std::string& text, const char* role = "") {
    auto* label = new QLabel(qt(text));
    // Plain, so that a text with angle brackets in it is shown as written and not read as markup.
    label->setTextFormat(Qt::PlainText);
    // Code further down tells headings and gaps apart from other labels by this name.
    label->setObjectName(role);
    return label;
}

Piece build(const Item& item, Form& form) {
    // An item without a function of its own is a row of cells, which `column` wraps into something
    // that can be built.
    return item.build ? item.build(form) : column(item).build(form);
}

/// Lays pieces out in cells of two grid columns each: one for the label, one for the widget.
class Cells {
public:
    Cells(QWidget* owner, int count) : grid_(new QGridLayout(owner)), count_(count) {
        grid_->setHorizontalSpacing(labelGap);
        grid_->setVerticalSpacing(5);
    }

    void addRow(const std::vector<Piece>& pieces) {
        int cell = 0;
        for (const Piece& piece : pieces) {
            // The last piece takes all cells that are left: in a grid of 4, two pieces of span 1
            // get 1 and 3, so every row reaches the right edge.
            const int span = &piece == &pieces.back() ? count_ - cell : piece.span;
            place(piece, cell, span);
            cell += span;
        }
        ++row_;
    }

    /// Room that no piece wants is left at the right and at the bottom.
    Piece finish() {
        // If a column already stretches, the last keeps what it has, so that it takes no room from
        // those that want it.
        grid_->setColumnStretch(2 * count_ - 1, stretched_ ? grid_->columnStretch(2 * count_ - 1) : 1);
        // `row_` is one past the last row by now, so the spare height goes to an empty row.
        if (!tall_)
            grid_->setRowStretch(row_, 1);
        return {.widget = grid_->parentWidget(), .wide = true, .tall = tall_, .whole = true};
    }

private:
    void place(const Piece& piece, int cell, int span) {
        if (!piece.label.empty())
            grid_->addWidget(labelFor(piece, cell), row_, 2 * cell);
        // A piece that is whole begins in the label's column too. At cell 1 with span 2, a
        // labelled widget starts in grid column 3 and covers 3 columns; a whole one starts in 2
        // and covers 4.
        const int first = 2 * cell + (piece.whole ? 0 : 1);
        // No alignment lets the widget fill its cells; aligned left, it keeps the width it asks
        // for.
        const Qt::Alignment alignment = piece.wide ? Qt::Alignment() : Qt::AlignLeft;
        grid_->addWidget(piece.widget, row_, first, 1, 2 * (cell + span) - first, alignment);
        // A wide piece across several cells stretches none of them by itself, or the first would
        // grow at the cost of the rows above and below.
        if (piece.wide && span == 1) {
            grid_->setColumnStretch(2 * cell + 1, 1);
            stretched_ = true;
        }
        if (piece.tall) {
            grid_->setRowStretch(row_, 1);
            tall_ = true;
        }
    }

    static QLabel* labelFor(const Piece& piece, int cell) {
        QLabel* label =
            plainLabel(piece.label, piece.widget->objectName() == "columnHeading" ? "columnHeading" : "");
        label->setAlignment(Qt::AlignRight | (piece.tall ? Qt::AlignTop : Qt::AlignVCenter));
        // The grid's spacing already gives 6 of the 14 between cells, so a label after the first
        // cell adds the other 8. Beside a tall widget the label stands at the top, lowered a
        // little to its first line.
        label->setContentsMargins(cell > 0 ? cellGap - labelGap : 0, piece.tall ? 4 : 0, 0, 0);
        return label;
    }

    QGridLayout* grid_;
    int count_;
    int row_ = 0;
    bool stretched_ = false;
    bool tall_ = false;
};

QHBoxLayout* strip(int spacing) {
    // The new widget has no parent yet; callers reach it through the layout's `parentWidget`.
    auto* layout = new QHBoxLayout(new QWidget);
    layout->setContentsMargins({});
    layout->setSpacing(spacing);
    return layout;
}

/// Side by side where the form is wide enough for that, else one under the other, so that a form at a large
/// scale scrolls down rather than across and cuts nothing at its edge.
class Beside : public QWidget {
public:
    Beside() : layout_(new QBoxLayout(QBoxLayout::LeftToRight, this)) {
        layout_->setContentsMargins({});
        layout_->setSpacing(spacing);
    }

    void add(QWidget* widget) { layout_->addWidget(widget); }

    // The size with all parts side by side, whichever way they stand now. Parts of 200 by 50 and
    // 300 by 80 want 510 by 80.
    QSize sizeHint() const override {
        QSize wanted(0, 0);
        for (const QWidget* part : parts()) {
            wanted.rwidth() += part->sizeHint().width() + (wanted.width() > 0 ? spacing : 0);
            wanted.rheight() = std::max(wanted.height(), part->sizeHint().height());
        }
        return wanted;
    }

    // As narrow as the widest part, since the parts can fold under one another; the height is that
    // of the present direction.
    QSize minimumSizeHint() const override {
        int widest = 0;
        for (const QWidget* part : parts())
            widest = std::max(widest, part->minimumSizeHint().width());
        return {widest, layout_->minimumSize().height()};
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The wanted width does not depend on the direction, so folding cannot set off unfolding
        // and back again.
        const auto direction =
            width() >= sizeHint().width() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
        if (direction != layout_->direction()) {
            layout_->setDirection(direction);
            // The least height changes with the direction, and the layout around this one has to
            // ask for it again.
            updateGeometry();
        }
    }

private:
    static constexpr int spacing = 10;

    // Hidden parts are left out, so they do not keep the others folded.
    std::vector<const QWidget*> parts() const {
        std::vector<const QWidget*> found;
        for (int index = 0; index < layout_->count(); ++index)
            if (const QWidget* part = layout_->itemAt(index)->widget(); part && !part->isHidden())
                found.push_back(part);
        return found;
    }

    QBoxLayout* layout_;
};

/// Column headings that have scrolled out of view stand on in a band at the top, over what scrolls under it.
class ScrollingArea : public QScrollArea {
public:
    explicit ScrollingArea(QWidget* part) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setFocusPolicy(Qt::NoFocus);
        // Nothing scrolls across, which is why the least width is that of the contents.
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setWidget(part);
        headings_ = part->findChildren<QLabel*>("columnHeading");
        // Without headings `band_` stays null, and the area scrolls freely with no snapping and no
        // room added.
        if (headings_.isEmpty())
            return;
        band_ = new QWidget(viewport());
        band_->setAutoFillBackground(true);
        // Made in the order of `headings_`, because `placeBand` pairs the two by index.
        for (const QLabel* heading : std::as_const(headings_)) {
            auto* copy = new QLabel(heading->text(), band_);
            copy->setObjectName("columnHeading");
            copy->setAlignment(heading->alignment());
        }
        band_->hide();
        foot_ = new QWidget(viewport());
        foot_->setAutoFillBackground(true);
        foot_->hide();
        connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int value) {
            if (!snapping_) {
                // Setting the value sends this signal again; the flag keeps the inner call from
                // snapping a second time.
                const QScopedValueRollback snapping(snapping_, true);
                verticalScrollBar()->setValue(snapped(value));
            }
            // Only after snapping, which needs the former position to tell up from down.
            shown_ = verticalScrollBar()->value();
            placeBand();
        });
        part->installEventFilter(this);
    }

    QSize sizeHint() const override { return widget()->sizeHint(); }
    // The height may shrink to nothing, since the rest can be scrolled to.
    QSize minimumSizeHint() const override { return {widget()->minimumSizeHint().width(), 0}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Queued, so that the layout has finished placing the widgets before their positions are
        // read.
        if (watched == widget() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fitEnd();
                    placeBand();
                },
                Qt::QueuedConnection);
        return QScrollArea::eventFilter(watched, event);
    }

    void resizeEvent(QResizeEvent* event) override {
        QScrollArea::resizeEvent(event);
        QMetaObject::invokeMethod(
            this, [this] { fitEnd(); }, Qt::QueuedConnection);
        placeBand();
    }

private:
    /// The rows of boxes, from top to bottom, in the part's own coordinates.
    std::vector<std::pair<int, int>> rows() const {
        std::vector<std::pair<int, int>> spans;
        // What takes the focus by Tab counts as a box; labels do not. Visibility is asked relative
        // to the part, so this works before the form is shown.
        for (const QWidget* child : widget()->findChildren<QWidget*>())
            if (child->isVisibleTo(widget()) && (child->focusPolicy() & Qt::TabFocus)) {
                const int top = child->mapTo(widget(), QPoint()).y();
                spans.emplace_back(top, top + child->height());
            }
        // Sorted by their tops, so each span need only be compared with the last merged one. Spans
        // 10 to 30, 12 to 34 and 40 to 60 become 10 to 34 and 40 to 60.
        std::ranges::sort(spans);
        std::vector<std::pair<int, int>> merged;
        for (const auto& span : spans)
            if (!merged.empty() && span.first < merged.back().second)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        return merged;
    }

    int bandHeight() const { return band_->height(); }

    /// Where the rows after the first begin right under the band.
    std::vector<int> wholeRowPlaces() const {
        // The top of the contents always counts as a place. A row at 100 under a band of 28 gives
        // 100 - 28 - 4 = 68. Places only ascend, as the binary search in `snapped` requires.
        std::vector<int> places{0};
        const std::vector<std::pair<int, int>> all = rows();
        for (std::size_t at = 1; at < all.size(); ++at)
            if (const int place = all[at].first - bandHeight() - rowGap; place > places.back())
                places.push_back(place);
        return places;
    }

    /// Scrolling goes on, the way that it goes, to where a row begins under the band, so that no row is seen
    /// cut in half under the headings.
    int snapped(int value) const {
        const std::vector<int> places = wholeRowPlaces();
        if (value <= 0 || places.size() < 2)
            return value;
        int place = value;
        // With places 0, 68 and 96, scrolling down from 68 to 75 goes on to 96, and up from 96 to
        // 75 goes on to 68. Rounding to the nearest could throw a small step back to where it
        // began.
        if (value > shown_) {
            const auto next = std::ranges::lower_bound(places, value);
            place = next == places.end() ? verticalScrollBar()->maximum() : *next;
        } else {
            const auto next = std::ranges::upper_bound(places, value);
            // There is a place before it, because the first is 0 and the value is above that.
            place = *std::prev(next);
        }
        return std::min(place, verticalScrollBar()->maximum());
    }

    /// Room after the last row, enough for the end of the scrolling to be one of the places of whole rows.
    void fitEnd() {
        if (!band_)
            return;
        // Measured without the room added earlier, or it would build up from call to call.
        const int natural = widget()->height() - extra_;
        const int overflow = natural - viewport()->height();
        int wanted = 0;
        if (overflow > 0)
            for (const int place : wholeRowPlaces())
                if (place >= overflow) {
                    // With 500 of contents in a view of 300 the scrolling ends at 200; if the next
                    // place is 214, 14 are added. If no place lies that far down, nothing is
                    // added.
                    wanted = place - overflow;
                    break;
                }
        // New margins lay the part out again, which leads back here; stopping when nothing changes
        // ends that circle.
        if (wanted == extra_)
            return;
        QMargins margins = widget()->contentsMargins();
        // Takes off the earlier addition first, so the part's own bottom margin is kept.
        margins.setBottom(margins.bottom() - extra_ + wanted);
        extra_ = wanted;
        widget()->setContentsMargins(margins);
    }

    /// Hides a row that the foot of the area cuts, behind a strip of the background.
    void placeFoot() {
        const int value = verticalScrollBar()->value();
        const int bottom = viewport()->height();
        foot_->hide();
        // Positions are shifted by the scrolling. In a view of 300 scrolled by 100, a row from 380
        // to 410 shows from 280 to 310 and is cut, so the strip covers 278 to the bottom. A row
        // that begins behind the band is left in sight.
        for (const auto& [top, end] : rows())
            if (top - value < bottom && end - value > bottom && top - value >= bandHeight()) {
                // Inside the frame of the group that scrolls.
                constexpr int frame = 2;
                foot_->setGeometry(frame, top - value - rowGap / 2, viewport()->width() - 2 * frame,
                                   bottom - (top - value - rowGap / 2));
                foot_->show();
                foot_->raise();
            }
    }

    void placeBand() {
        if (!band_)
            return;
        constexpr int gap = 4;
        // Found in the order they were made, which matches `headings_`; another label put straight
        // into the band would upset the pairing.
        const QList<QLabel*> copies = band_->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        int height = 0;
        for (qsizetype at = 0; at < headings_.size(); ++at) {
            const QLabel& heading = *headings_[at];
            // Follows its heading across but not down, so it stays over its column.
            copies[at]->setGeometry(heading.mapTo(viewport(), QPoint()).x(), gap, heading.width(),
                                    heading.height());
            height = std::max(height, heading.height());
        }
        band_->setGeometry(0, 0, viewport()->width(), height + 2 * gap);
        // The focus scrolls no box under the band.
        setProperty("coveredTop", band_->height());
        // The band appears once the first heading begins to leave at the top.
        band_->setVisible(headings_.front()->mapTo(viewport(), QPoint()).y() < 0);
        band_->raise();
        placeFoot();
    }

    static constexpr int rowGap = 4;

    QList<QLabel*> headings_;
    QWidget* band_ = nullptr;
    QWidget* foot_ = nullptr;
    bool snapping_ = false;
    int shown_ = 0; ///< where the scrolling stood before it moved
    int extra_ = 0; ///< room added after the last row
};

/// A widget that is none of ours keeps the keys it is likely to have a use for.
class Foreign : public Control {
public:
    using Control::Control;

    // Up and Down mean nothing to a one-line edit, so it lets them go; a list or a longer text
    // keeps them.
    bool keeps(const QKeyEvent& event) const override {
        const bool oneLine = qobject_cast<QLineEdit*>(widget()) != nullptr;
        return !oneLine && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down);
    }
};

} // namespace

Item detail::stack(const std::string& title, Items rows) {
    return {[title, rows = std::move(rows)](Form& form) {
        // All rows are built first, because the number of cells is that of the widest row and has
        // to be known before any is placed. Rows with spans of 1 and 1, and of 3, give 3 cells.
        std::vector<std::vector<Piece>> built;
        int count = 1;
        for (const Item& row : rows) {
            int taken = 0;
            auto& pieces = built.emplace_back();
            for (const Item& cell : row.build ? Items{row} : row.cells)
                taken += pieces.emplace_back(build(cell, form)).span;
            count = std::max(count, taken);
        }

        // A group box reads a single ampersand as the mark of a shortcut key, so each is doubled
        // to be shown.
        QWidget* owner = title.empty() ? new QWidget : new QGroupBox(qt(title).replace("&", "&&"));
        Cells cells(owner, count);
        owner->layout()->setContentsMargins(title.empty() ? QMargins() : QMargins(9, 6, 9, 7));
        for (const auto& pieces : built)
            cells.addRow(pieces);
        return cells.finish();
    }};
}

Item detail::beside(Items items) {
    return {[items = std::move(items)](Form& form) {
        auto* parts = new Beside;
        bool tall = false;
        for (const Item& item : items) {
            // Only the widget and its wish for height are used here; a piece's label is not shown.
            const Piece piece = build(item, form);
            parts->add(piece.widget);
            tall = tall || piece.tall;
        }
        return Piece{.widget = parts, .wide = true, .tall = tall, .whole = true};
    }};
}

QWidget* detail::scrolling(QWidget* part) {
    return new ScrollingArea(part);
}

Item scrolling(const Item& item) {
    return {[item](Form& form) {
        // Label, span and wishes stay those of the item; only the widget is wrapped.
        Piece piece = build(item, form);
        piece.widget = detail::scrolling(piece.widget);
        return piece;
    }};
}

Item detail::line(Items items) {
    return {[items = std::move(items)](Form& form) {
        QHBoxLayout* layout = strip(labelGap);
        Piece all{.widget = layout->parentWidget()};
        for (const Item& item : items) {
            const Piece piece = build(item, form);
            // The first item's label is handed up, so that it stands in the label column of the
            // surrounding cells; labels after it are put inside the line.
            if (layout->isEmpty() && all.label.empty()) {
                all.label = piece.label;
            } else if (!piece.label.empty()) {
                layout->addSpacing(cellGap - labelGap);
                layout->addWidget(plainLabel(piece.label));
            }
            layout->addWidget(piece.widget, piece.wide ? 1 : 0);
            all.wide = all.wide || piece.wide;
            all.tall = all.tall || piece.tall;
        }
        return all;
    }};
}

Item detail::buttons(Items items) {
    return {[items = std::move(items)](Form& form) {
        QHBoxLayout* layout = strip(labelGap);
        bool filled = false;
        for (const Item& item : items) {
            const Piece piece = build(item, form);
            // A gap fills like a wide piece, pushing the buttons on either side of it apart.
            const bool fills = piece.wide || piece.widget->objectName() == "gap";
            layout->addWidget(piece.widget, fills ? 1 : 0);
            filled = filled || fills;
        }
        // With nothing to fill the strip, the stretch goes in front and the buttons stand at the
        // right.
        if (!filled)
            layout->insertStretch(0, 1);
        return Piece{.widget = layout->parentWidget(), .wide = true, .whole = true};
    }};
}

Item label(const std::string& text) {
    return {[text](Form&) { return Piece{plainLabel(text)}; }};
}

Item columnHeading(const std::string& text, const std::string& overLabels) {
    // The second text becomes the piece's label, over the column of labels. `Cells` gives it the
    // heading's name too, so both go into the band when they scroll away.
    return {[=](Form&) { return Piece{plainLabel(text, "columnHeading"), overLabels}; }};
}

Item note(const std::string& text) {
    return {[text](Form&) { return Piece{.widget = plainLabel(text, "note"), .whole = true}; }};
}

Item computedNote(const std::function<std::string()>& text) {
    return {[text](Form& form) {
        QLabel* label = plainLabel({}, "note");
        label->setIndent(labelGap);
        // Room for 21 characters from the start, so that texts of up to about that length do not
        // shift the layout as they change.
        label->setMinimumWidth(widthOfCharacters(*label, 21, true));
        // Empty until the form refreshes. The label is held by pointer, so it has to live as long
        // as the form may still refresh it.
        form.onRefresh([label, text] { label->setText(qt(text())); });
        return Piece{label};
    }};
}

Item gap() {
    return {[](Form&) { return Piece{plainLabel({}, "gap")}; }};
}

Item custom(QWidget* widget, const std::string& label) {
    // The widget exists already and is not copied, so such an item can be built only once.
    return {[widget, label](Form& form) {
        // Only a widget that can take the focus is made known to the form as a control.
        if (widget->focusPolicy() != Qt::NoFocus)
            form.add(std::make_unique<Foreign>(widget));
        // The widget's own size policy decides whether it grows: one that expands both ways is
        // wide and tall. Without a label it takes the label's column as well.
        const Qt::Orientations grows = widget->sizePolicy().expandingDirections();
        return Piece{.widget = widget,
                     .label = label,
                     .wide = grows.testFlag(Qt::Horizontal),
                     .tall = grows.testFlag(Qt::Vertical),
                     .whole = label.empty()};
    }};
}

} // namespace forms
