/*
 * Moves, sizes and maximises a form by changing the form's traits and then fitting the frame to
 * them. The traits hold the place the form wants, and fitArea derives the real geometry from it
 * without writing back. Only a drag of the size grip goes the other way, from geometry to traits.
 */
#include "platform/forms/desktop/frame.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QSizeGrip>
#include <QStyle>
#include <QToolButton>

namespace forms {

Frame::Frame(Form& form, QWidget* area)
    : QFrame(area, Qt::SubWindow), form_(form), titleBar_(new QFrame), grip_(new QSizeGrip(this)) {
    setObjectName("frame");
    buildTitleBar();

    auto* layout = new QVBoxLayout(this);
    // The layout must not force the form's own minimum size on the frame; the minimum set below is
    // the limit instead.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(titleBar_);
    layout->addWidget(&form, 1);
    setMinimumSize(260, 110);
    grip_->setFixedSize(11, 11);
    // The form joined the frame after the grip was created and would otherwise lie over it.
    grip_->raise();
}

void Frame::buildTitleBar() {
    titleBar_->setObjectName("titleBar");
    titleBar_->installEventFilter(this);
    auto* title = new QLabel(form_.windowTitle());
    title->setTextFormat(Qt::PlainText);

    auto* layout = new QHBoxLayout(titleBar_);
    layout->setContentsMargins(10, 2, 2, 2);
    layout->setSpacing(0);
    layout->addWidget(title, 1);
    titleBar_->setMinimumHeight(27);

    const auto addBox = [&](const QString& face, const QString& name, const Action& action) {
        auto* box = new QToolButton;
        box->setText(face);
        box->setToolTip(name);
        box->setFocusPolicy(Qt::NoFocus);
        // The action is copied into the handler, because the reference ends with this call while
        // the button lives on.
        connect(box, &QToolButton::clicked, this, [this, action] { form_.desktop().guarded(action); });
        layout->addWidget(box);
    };
    if (form_.traits.maximiseBox)
        addBox("□", "Maximize or restore", [this] { setMaximised(!form_.traits.maximised); });
    if (form_.traits.closeBox)
        addBox("×", "Close (Ctrl+F4)", [this] { form_.requestClose(); });
}

void Frame::setActive(bool active) {
    setLookFlag(*titleBar_, "active", active);
}

void Frame::setMaximised(bool maximised) {
    form_.traits.maximised = maximised;
    fitArea();
}

void Frame::place(const QRect& wanted) {
    // Recorded first, since setMaximised fits the frame from it at once.
    form_.traits.place = wanted;
    setMaximised(false);
}

void Frame::fitArea() {
    // Tells resizeEvent that this change of size is not the user's.
    const QScopedValueRollback fitting(fitting_, true);
    const QRect area = parentWidget()->rect();
    const QRect& wanted = form_.traits.place;
    QRect place = area;
    if (!form_.traits.maximised) {
        QSize size = wanted.isEmpty() ? sizeHint() : wanted.size();
        // A form that scrolls down needs room beside its widest row for the scroll bar.
        if (wanted.isEmpty() && size.height() > area.height())
            size.rwidth() += style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
        // Bounding the size first keeps the spare room from going negative, which std::clamp
        // relies on for its limits.
        place.setSize(size.boundedTo(area.size()));
        // In an area of 1000 by 600, a frame of 400 by 300 leaves 600 by 300 spare. Without a
        // wanted place it goes to (300, 120), centred across and a little above the middle; a
        // wanted x of 800 becomes 600.
        const QSize spare = area.size() - place.size();
        if (wanted.isEmpty())
            place.moveTo(spare.width() / 2, spare.height() * 2 / 5);
        else
            place.moveTo(std::clamp(wanted.x(), 0, spare.width()), std::clamp(wanted.y(), 0, spare.height()));
    }
    setGeometry(place);
    grip_->setVisible(!form_.traits.maximised);
}

void Frame::resizeEvent(QResizeEvent*) {
    grip_->move(width() - grip_->width() - 1, height() - grip_->height() - 1);
    // A size that came from fitting must not replace the wanted one, so only a resize with the
    // pointer on the grip is stored.
    if (!fitting_ && isVisible() && grip_->underMouse())
        form_.traits.place = geometry();
}

bool Frame::eventFilter(QObject*, QEvent* event) {
    const auto pointer = [event] { return static_cast<QMouseEvent*>(event)->globalPosition().toPoint(); };
    // The offset mixes screen and area coordinates, which cancels out on the move: pointer at
    // (350, 220) and frame at (200, 100) give (150, 120), so a pointer at (360, 220) puts the
    // frame at (210, 100).
    if (event->type() == QEvent::MouseButtonPress)
        grabbedAt_ = pointer() - pos();
    else if (event->type() == QEvent::MouseMove && !form_.traits.maximised)
        place({pointer() - grabbedAt_, size()});
    else if (event->type() == QEvent::MouseButtonDblClick && form_.traits.maximiseBox)
        setMaximised(!form_.traits.maximised);
    else
        return false;
    return true;
}

} // namespace forms
