/*
 * Shows a report one page at a time in a scroll area, under a bar with commands for paging, zoom,
 * printing and closing. The spin box holds the current page and the zoom list the current zoom;
 * commands change these two, and their signals lead to `showPage`. That hands the page and the
 * scale to the sheet, which keeps its painted image until the page, the size or the screen's pixel
 * ratio changes. A resize of the viewport takes the same path, so that the fitted zooms follow the
 * window.
 */
#include "platform/reports/preview.hpp"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace reports {
namespace {

constexpr int border = 12;
// This and `pageWidth` are positions in the zoom list and must match the order in which
// `addZoomControls` fills it.
constexpr int wholePage = 0;
constexpr int pageWidth = 1;
// Must stay in ascending order, because `zoom` searches it by halves.
constexpr int percentages[] = {50, 75, 100, 125, 150, 200, 300};

} // namespace

/// One page on the desk. It is painted once for each size, since its pictures are slow to read.
class Preview::Sheet : public QWidget {
public:
    explicit Sheet(const Pages& pages) : pages_(pages) {}

    void display(int page, double scale) {
        const QSize size = (pages_.paper * scale).toSize().grownBy({border, border, border, border});
        // Compared before the page and the size are replaced. A page of 612 by 792 at scale 1
        // makes a sheet of 636 by 816, with the border on both sides.
        if (page != page_ || size != this->size())
            image_ = {};
        page_ = page;
        resize(size);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect paper = rect().marginsRemoved({border, border, border, border});
        // The ratio changes when the window moves to a screen of another density, and the old
        // image would look blurred there.
        if (image_.isNull() || image_.devicePixelRatio() != devicePixelRatio())
            draw(paper.size());
        QPainter painter(this);
        painter.fillRect(paper.translated(2, 2), QColor(0, 0, 0, 70));
        painter.drawImage(paper.topLeft(), image_);
    }

private:
    void draw(QSize size) {
        // The image has the screen's own pixels, 1224 by 1584 for a page of 612 by 792 at ratio 2,
        // while the painter still measures in widget units.
        image_ = QImage(size * devicePixelRatio(), QImage::Format_RGB32);
        image_.setDevicePixelRatio(devicePixelRatio());
        // A new `QImage` holds undefined pixels, so the paper has to be filled first.
        image_.fill(Qt::white);
        QPainter painter(&image_);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        pages_.paint(page_, painter, QRectF({}, size));
    }

    const Pages& pages_;
    int page_ = 0;
    QImage image_;
};

// The sheet refers to the member `pages_`, since the parameter has been moved from by then.
Preview::Preview(Pages pages, Actions actions, QWidget* parent)
    : QWidget(parent), pages_(std::move(pages)), view_(new QScrollArea), sheet_(new Sheet(pages_)),
      page_(new QSpinBox), zoom_(new QComboBox) {
    setWindowTitle(pages_.title);
    view_->setWidget(sheet_);
    view_->setAlignment(Qt::AlignCenter);
    view_->setBackgroundRole(QPalette::Dark);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setVerticalScrollBarPolicy(
        Qt::ScrollBarAlwaysOn); // or fitting the width would make it come and go
    sheet_->setAutoFillBackground(false);

    auto* bar = new QToolBar;
    addPageControls(*bar);
    bar->addSeparator();
    addZoomControls(*bar);
    bar->addSeparator();
    QAction* print = command("Print...", {QKeySequence::Print},
                             [this, print = std::move(actions.print)] { print(pages_); });
    // Its key is a chord, which no access key on the bar would tell.
    print->setIconText("Print (" + print->shortcut().toString(QKeySequence::NativeText) + ")");
    bar->addAction(print);
    bar->addAction(command("Close", {Qt::Key_Escape}, std::move(actions.close)));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(view_);
    setMinimumWidth(bar->sizeHint().width()); // Print and Close never fold away
    // Focus belongs to the scroll area, so that the keys for reading work at once and are not
    // taken by the page box.
    setFocusProxy(view_);
    view_->setFocus();
    view_->viewport()->installEventFilter(this);
}

int Preview::page() const {
    return page_->value();
}

QSize Preview::sizeHint() const {
    return {1000, 640};
}

bool Preview::eventFilter(QObject*, QEvent* event) {
    // The first resize also gives the sheet its real size: the zoom list is still empty when
    // `addPageControls` first shows the page. False lets the scroll area handle the event as well.
    if (event->type() == QEvent::Resize)
        showPage();
    return false;
}

void Preview::addPageControls(QToolBar& bar) {
    page_->setRange(1, pages_.count());
    // Without this, typing 12 would show page 1 on the way.
    page_->setKeyboardTracking(false);
    page_->setButtonSymbols(QSpinBox::NoButtons);
    page_->setAlignment(Qt::AlignRight);
    page_->setMinimumWidth(fontMetrics().horizontalAdvance("000000"));
    auto* label = new QLabel(" &Page "); // Alt+G is the Go menu's
    label->setBuddy(page_);

    QAction* first =
        command("First", {Qt::Key_Home, Qt::CTRL | Qt::Key_Home}, [this] { page_->setValue(1); });
    // The range of the box holds the value between the first and the last page, so these commands
    // need no check.
    QAction* previous =
        command("Previous", {Qt::CTRL | Qt::Key_PageUp}, [this] { page_->setValue(page() - 1); });
    QAction* next = command("Next", {Qt::CTRL | Qt::Key_PageDown}, [this] { page_->setValue(page() + 1); });
    QAction* last =
        command("Last", {Qt::Key_End, Qt::CTRL | Qt::Key_End}, [this] { page_->setValue(pages_.count()); });
    // These two have no button; `command` adds them to the widget, which is enough for their keys
    // to work.
    command({}, {Qt::Key_PageUp}, [this] { read(-1); });
    command({}, {Qt::Key_PageDown}, [this] { read(1); });

    bar.addActions({first, previous});
    bar.addWidget(label);
    bar.addWidget(page_);
    bar.addWidget(new QLabel(QString(" of %1 ").arg(pages_.count())));
    bar.addActions({next, last});

    const auto turned = [this, first, previous, next, last] {
        for (QAction* back : {first, previous})
            back->setEnabled(page() > 1);
        for (QAction* on : {next, last})
            on->setEnabled(page() < pages_.count());
        view_->verticalScrollBar()->setValue(0);
        showPage();
    };
    // Called once by hand, as the box sends no signal for the page it starts on.
    turned();
    connect(page_, &QSpinBox::valueChanged, this, turned);
    connect(page_, &QSpinBox::editingFinished, this, [this] {
        // The signal comes on Enter and also when the box loses focus. Only after Enter does it
        // still have the focus, which then goes back to the page; otherwise the user has already
        // moved elsewhere.
        if (page_->hasFocus())
            view_->setFocus();
    });
}

void Preview::addZoomControls(QToolBar& bar) {
    zoom_->addItems({"Whole Page", "Page Width"});
    // The percentage is kept as the item's data, where `scale` reads it and `zoom` finds it.
    for (const int percent : percentages)
        zoom_->addItem(QString("%1%").arg(percent), percent);
    zoom_->setCurrentIndex(pageWidth);
    connect(zoom_, &QComboBox::currentIndexChanged, this, [this] { showPage(); });
    auto* label = new QLabel(" &Zoom ");
    label->setBuddy(zoom_);

    bar.addWidget(label);
    bar.addWidget(zoom_);
    bar.addAction(command("Zoom Out", {Qt::Key_Minus, QKeySequence::ZoomOut}, [this] { zoom(-1); }));
    bar.addAction(
        command("Zoom In", {Qt::Key_Plus, Qt::Key_Equal, QKeySequence::ZoomIn}, [this] { zoom(1); }));
}

// `keys` must not be empty: the tip shows the first one. The shortcuts work while the focus is in
// the preview or a child of it.
QAction* Preview::command(const QString& text, const QList<QKeySequence>& keys, std::function<void()> run) {
    auto* action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setToolTip(text + " (" + keys.front().toString(QKeySequence::NativeText) + ")");
    connect(action, &QAction::triggered, this, std::move(run));
    addAction(action);
    return action;
}

void Preview::read(int direction) {
    QScrollBar& bar = *view_->verticalScrollBar();
    const int wanted = page() + direction;
    // A page that fits has a maximum of 0, so each press turns the page at once. Otherwise a press
    // moves nine tenths of the visible height, 540 of 600, and keeps some lines in sight.
    if (bar.value() != (direction > 0 ? bar.maximum() : 0)) {
        bar.setValue(bar.value() + direction * bar.pageStep() * 9 / 10);
    } else if (wanted >= 1 && wanted <= pages_.count()) {
        page_->setValue(wanted);
        // Has to follow `setValue`, whose signal scrolls to the top; going back, the reader lands
        // at the foot of the previous page.
        bar.setValue(direction > 0 ? 0 : bar.maximum());
    }
}

void Preview::zoom(int direction) {
    // The scale as a percentage, also for the fitted zooms. At 96 dpi a scale of 1.6 is 120, from
    // which zooming in gives 125 and zooming out 100.
    const int now = qRound(scale() * 72 / logicalDpiY() * 100);
    const int* step = direction > 0 ? std::ranges::upper_bound(percentages, now)
                                    : std::ranges::lower_bound(percentages, now);
    // Beyond either end of the list the zoom stays as it is.
    if (step != (direction > 0 ? std::end(percentages) : std::begin(percentages)))
        zoom_->setCurrentIndex(zoom_->findData(direction > 0 ? *step : *std::prev(step)));
}

double Preview::scale() const {
    // This size does not depend on whether a horizontal bar is showing, so fitting the page cannot
    // alternate between two sizes.
    const QSizeF room = view_->maximumViewportSize().shrunkBy({border, border, border, border});
    // The floor keeps the scale positive when the window has no room left.
    const double across = std::max(room.width() / pages_.paper.width(), 0.1);
    const double down = std::max(room.height() / pages_.paper.height(), 0.1);
    if (zoom_->currentIndex() == wholePage)
        return std::min(across, down);
    if (zoom_->currentIndex() == pageWidth)
        return across;
    // Pixels per point: 100% at 96 dpi is 1.33, which makes 612 points 816 pixels wide.
    return zoom_->currentData().toInt() / 100.0 * logicalDpiY() / 72;
}

void Preview::showPage() {
    sheet_->display(page() - 1, scale());
}

} // namespace reports
