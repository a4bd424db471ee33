/*
 * Keeps the framed forms in one list from back to front and makes the widgets on screen follow it.
 * Adding, removing or bringing forward a form changes the list, and restack then sorts it, raises
 * the frames in order and reports the new active form. Each window carries a layer number, and
 * forms below the top layer lie under the shade, out of reach of activation, cycling and tiling.
 */
#include "platform/forms/desktop/form_area.hpp"

#include "platform/forms/desktop/frame.hpp"
#include "platform/forms/form.hpp"

#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace forms {

FormArea::FormArea(Action activeFormChanged)
    : activeFormChanged_(std::move(activeFormChanged)), shade_(new QFrame(this)) {
    shade_->setObjectName("shade");
    shade_->hide();
}

// The number of modal windows is also the number of the top layer: 0 with none open, 2 with one
// modal form opened over another.
int FormArea::topLayer() const {
    return int(std::ranges::count(windows_, true, &Window::modal));
}

bool FormArea::hasModalForm() const {
    return topLayer() > 0;
}

std::vector<Form*> FormArea::forms() const {
    std::vector<Form*> all;
    all.reserve(windows_.size());
    for (const Window& window : windows_)
        all.push_back(&window.frame->form());
    return all;
}

std::vector<Frame*> FormArea::reachable() const {
    std::vector<Frame*> frames;
    for (const Window& window : windows_)
        if (window.layer == topLayer())
            frames.push_back(window.frame);
    return frames;
}

bool FormArea::isReachable(const Form& form) const {
    return std::ranges::any_of(reachable(), [&](const Frame* frame) { return &frame->form() == &form; });
}

void FormArea::add(Form& form, bool modal) {
    auto* frame = new Frame(form, this);
    // The layer is worked out before the new window counts. With one modal form open, a modeless
    // form joins layer 1 and a modal one starts layer 2.
    windows_.push_back({frame, topLayer() + (modal ? 1 : 0), modal});
    frame->ensurePolished();
    frame->show();
    frame->fitArea();
    restack(&form);
}

void FormArea::remove(Form& form) {
    const auto window = std::ranges::find_if(windows_, [&](auto& w) { return &w.frame->form() == &form; });
    if (window == windows_.end())
        return;
    Frame* frame = window->frame;
    // The form is a child of its frame and would be deleted with it. A modal form is not owned
    // here, so its frame waits until the form itself is destroyed; a modeless form goes with its
    // frame.
    if (window->modal)
        QObject::connect(&form, &QObject::destroyed, frame, &QObject::deleteLater);
    else
        frame->deleteLater();
    windows_.erase(window);
    // Erasing a modal window lowers the top layer, so a modeless form opened over it in layer 1
    // drops to layer 0 and stays reachable.
    for (Window& other : windows_)
        other.layer = std::min(other.layer, topLayer());

    // With the focus out of the way, hiding the frame cannot send it into another form.
    setFocus();
    frame->hide();
    active_ = nullptr;
    restack(windows_.empty() ? nullptr : &windows_.back().frame->form());
}

void FormArea::restack(Form* active) {
    // Within a layer, forms that are always on top sort last. The sort is stable, so the rest keep
    // the order that add and activate gave them.
    std::ranges::stable_sort(windows_, {}, [](const Window& window) {
        return std::pair(window.layer, window.frame->form().traits.alwaysOnTop);
    });
    for (const Window& window : windows_) {
        window.frame->raise();
        window.frame->setActive(&window.frame->form() == active);
    }
    shade_->setVisible(hasModalForm());
    // The shade must go up before the reachable frames, or it would cover them too. They are
    // raised from back to front, which keeps their order.
    if (hasModalForm()) {
        shade_->raise();
        std::ranges::for_each(reachable(), &QWidget::raise);
    }
    // Set before the callback, which may ask for the active form.
    active_ = active;
    activeFormChanged_();
}

void FormArea::activate(const Frame* frame) {
    if (&frame->form() == active_)
        return;
    const auto window = std::ranges::find(windows_, frame, &Window::frame);
    // The frame must be in the list. Activating A in A, B, C gives B, C, A.
    std::rotate(window, window + 1, windows_.end());
    restack(&frame->form());
}

void FormArea::activateAt(const QWidget* widget) {
    for (const Frame* frame : reachable())
        if (frame == widget || frame->isAncestorOf(widget))
            return activate(frame);
}

void FormArea::cycle() {
    if (const auto frames = reachable(); !frames.empty())
        activate(frames.front());
}

void FormArea::cascade() {
    constexpr QPoint offset(28, 28);
    QPoint corner;
    for (Frame* frame : reachable()) {
        frame->place({corner, frame->sizeHint().boundedTo(size() - QSize(corner.x(), corner.y()))});
        corner += offset;
    }
}

void FormArea::arrangeAll() {
    const auto frames = reachable();
    const int count = int(frames.size());
    // The grid is as near square as the count allows: five forms give 3 across and (5 + 2) / 3 = 2
    // rows, and index 4 lands in column 1 of row 1. With no forms the loop, and so the division by
    // zero, is never reached.
    const int across = int(std::ceil(std::sqrt(count)));
    for (int index = 0; index < count; ++index) {
        const QSize tile(width() / across, height() / ((count + across - 1) / across));
        frames[index]->place({QPoint(index % across * tile.width(), index / across * tile.height()), tile});
    }
}

void FormArea::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void FormArea::setText(const QString& text) {
    text_ = text;
    update();
}

void FormArea::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xc9d2de));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!picture_.isNull())
        painter.drawPixmap(QRect({}, screen()->size()), picture_);
    painter.drawText(rect().adjusted(12, 10, -12, -10), Qt::TextWordWrap, text_);
}

void FormArea::resizeEvent(QResizeEvent*) {
    shade_->setGeometry(rect());
    // Frames are fitted anew from the places they want, so one pushed inwards by a small area
    // moves back when the area grows.
    for (const Window& window : windows_)
        window.frame->fitArea();
}

} // namespace forms
