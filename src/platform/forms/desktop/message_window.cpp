/*
 * Shows a short note over the main window and looks for a spot where it covers nothing that
 * matters in the active form. The display method sets the text, settles the size and only then
 * asks placeFor, which tries positions against the rectangles that obstacles collects. The kind of
 * stay decides the fading timer, the hint and the usual place across, and keepPassing can hold the
 * timer off while work runs.
 */
#include "platform/forms/desktop/message_window.hpp"

#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/form.hpp"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace forms {
namespace {

// These are avoided in both passes of placeFor, unlike plain labels, which count only in the
// first.
bool isControl(const QWidget& widget) {
    return qobject_cast<const QAbstractButton*>(&widget) || qobject_cast<const QLineEdit*>(&widget) ||
           qobject_cast<const QComboBox*>(&widget) || qobject_cast<const QAbstractSpinBox*>(&widget) ||
           qobject_cast<const QAbstractItemView*>(&widget) || qobject_cast<const QPlainTextEdit*>(&widget) ||
           qobject_cast<const QTabBar*>(&widget) || widget.objectName() == "picture";
}

/// The form's heading and the titles of its groups.
bool isHeading(const QWidget& widget) {
    return qobject_cast<const QGroupBox*>(&widget) || widget.objectName() == "heading";
}

/// What of the widget must stay in view, within it: a label's text, a group's title, a control whole.
QRect shownPart(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        if (label->text().isEmpty())
            return widget.rect();
        // Alignment and wrapping must match the label's own, or the rectangle would not lie where
        // the text is drawn. A short text in a wide label leaves the rest of the label free to be
        // covered.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    }
    const auto* group = qobject_cast<const QGroupBox*>(&widget);
    if (!group)
        return widget.rect();
    // The group box's own initStyleOption is protected, so the option is filled in here. Only the
    // title's rectangle is wanted; the space inside the group may be covered.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.textAlignment = group->alignment();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.lineWidth = 1;
    return group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
}

} // namespace

MessageWindow::MessageWindow(FormArea* area)
    : QFrame(area), area_(*area), text_(new QLabel), hint_(new QLabel("Press a key to continue")) {
    setObjectName("message");
    text_->setObjectName("messageText");
    text_->setTextFormat(Qt::PlainText);
    hint_->setObjectName("note");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 12, 22, 12);
    layout->addWidget(text_, 0, Qt::AlignHCenter);
    layout->addWidget(hint_, 0, Qt::AlignHCenter);

    fading_.setSingleShot(true);
    fading_.setInterval(std::chrono::seconds(8));
    connect(&fading_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MessageWindow::display(const QString& text, Stay stay) {
    stay_ = stay;
    // A timer left running from an earlier passing message would hide this one too soon.
    fading_.stop();
    if (stay == Stay::InPassing && !kept_)
        fading_.start();

    const int room = parentWidget()->width() - 80;
    text_->setText(text);
    // Wrapping and the width fixed for the last message are undone first, so that the size hint
    // gives the width of the new text unwrapped.
    text_->setWordWrap(false);
    text_->setMinimumWidth(0);
    text_->setMaximumWidth(QWIDGETSIZE_MAX);
    text_->ensurePolished();
    const int wanted = text_->sizeHint().width();
    text_->setWordWrap(wanted > room);
    // The smaller of the two widths, and never below zero. In a parent 800 wide the room is 720: a
    // text of 500 keeps 500 on its lines as they are, and one of 900 is wrapped at 720.
    text_->setFixedWidth(std::clamp(room, 0, wanted));
    hint_->setVisible(stay == Stay::UntilKey);
    // The size must be final here, because placeFor reckons with the window's width and height.
    layout()->activate();
    adjustSize();
    move(placeFor(stay));
    setVisible(!text.isEmpty());
    raise();
}

void MessageWindow::keepPassing(bool kept) {
    kept_ = kept;
    // On release, a passing message still on show gets its full time from now; the other kinds
    // never use the timer.
    if (kept)
        fading_.stop();
    else if (!isHidden() && stay_ == Stay::InPassing)
        fading_.start();
}

QPoint MessageWindow::placeFor(Stay stay) const {
    // A passing message stands aside, where a menu that drops down next does not cover it.
    const int spare = area_.width() - width();
    // A passing message stands 24 from the right edge, or in the middle when that lies further
    // right: 400 spare gives 376, while 30 spare gives 15.
    const int usualLeft = stay == Stay::InPassing ? std::max(spare / 2, spare - 24) : spare / 2;
    constexpr int usualTop = 44;
    constexpr int step = 8;
    constexpr int clearance = 4;
    // The first pass spares the labels as well. If that leaves no room, the second gives them up
    // and spares only controls and headings.
    for (const bool labels : {true, false}) {
        const std::vector<QRect> avoided = obstacles(labels);
        const auto hidesNothing = [&](QPoint at) {
            const QRect place = QRect(at, size()).adjusted(-clearance, -clearance, clearance, clearance);
            return std::ranges::none_of(avoided, [&](const QRect& one) { return one.intersects(place); });
        };
        // As high as it can be from its usual place down, else above it, over the empty part of a form's
        // title bar; and as near to its usual place across as it can be there.
        std::vector<int> tops;
        for (int top = usualTop; top + height() <= area_.height(); top += step)
            tops.push_back(top);
        for (int top = 0; top < usualTop; top += step)
            tops.push_back(top);
        // Height comes before sideways distance: every position across is tried at one height
        // before the next. From a usual left of 376 with 400 spare, the order is 376, 368, 384,
        // 360, 392 and so on, leaving out what falls outside the area.
        for (const int top : tops)
            for (int away = 0; away <= std::max(usualLeft, spare - usualLeft); away += step)
                for (const int left : {usualLeft - away, usualLeft + away})
                    if (left >= 0 && left <= spare && hidesNothing({left, top}))
                        return {left, top};
    }
    // Nothing was free, or the window is wider or taller than the area, so it covers something at
    // its usual place.
    return {usualLeft, usualTop};
}

std::vector<QRect> MessageWindow::obstacles(bool labels) const {
    std::vector<QRect> places;
    const Form* form = area_.activeForm();
    if (!form || !form->parentWidget())
        return places;
    // The form's parent is its frame, so the title bar's buttons are avoided too, and its title in
    // the first pass.
    for (const QWidget* widget : form->parentWidget()->findChildren<QWidget*>()) {
        const bool heading = isHeading(*widget);
        if (!widget->isVisible() ||
            !(isControl(*widget) || heading || (labels && qobject_cast<const QLabel*>(widget))))
            continue;
        // A control scrolled partly out of the form's view counts with the part in view.
        const QRect seen = widget->visibleRegion().boundingRect() & shownPart(*widget);
        // Parts scrolled wholly out of view drop out here. The rest are turned into the area's
        // coordinates, the same ones in which the window is moved.
        if (!seen.isEmpty())
            places.emplace_back(widget->mapTo(&area_, seen.topLeft()), seen.size());
    }
    return places;
}

QString MessageWindow::text() const {
    // The label keeps the last message after the window hides, so its text alone does not tell
    // whether anything is shown.
    return isHidden() ? QString() : text_->text();
}

} // namespace forms
