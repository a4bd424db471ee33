// How the focus moves through a form, and which keys the form takes before its controls.

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScrollArea>

#include <algorithm>

namespace forms {
namespace {

QKeyCombination withoutKeypad(const QKeyEvent& event) {
    return QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event.key()));
}

// Left to itself the toolkit scrolls no further than to the caret, which hides the box's end and its caption;
// and the title of the box's group is seen too, where there is room for both.
void scrollWithin(QScrollArea& area, const QWidget& control) {
    constexpr int margin = 8;
    const int caption = 24 * control.fontMetrics().averageCharWidth();
    const QRect place(control.mapTo(area.widget(), QPoint()), control.size());
    const QWidget* group = control.parentWidget();
    while (group && group != area.widget() && !qobject_cast<const QGroupBox*>(group))
        group = group->parentWidget();
    // The group may be all that scrolls, as the ranges of a report selection do.
    if (qobject_cast<const QGroupBox*>(group)) {
        const int title = group->mapTo(area.widget(), QPoint()).y();
        if (place.bottom() - title + 2 * margin <= area.viewport()->height())
            area.ensureVisible(place.left(), title, 0, margin);
    }
    area.ensureVisible(place.left() - caption, place.top(), 0, 0);
    area.ensureVisible(place.right(), place.bottom(), margin, margin);
    // Below what stands over the top of the area, as its column headings may.
    const int covered = area.property("coveredTop").toInt();
    area.ensureVisible(place.left(), place.top() - covered, margin, margin);
}

/// In the page that holds the control, and then in the form.
void scrollTo(const QWidget& form, const QWidget& control) {
    for (QWidget* outer = control.parentWidget(); outer && outer != &form; outer = outer->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(outer); area && area->widget())
            scrollWithin(*area, control);
}

} // namespace

Control* Form::controlOf(const QWidget* widget) const {
    for (; widget && widget != this; widget = widget->parentWidget())
        for (const auto& control : controls_)
            if (control->widget() == widget)
                return control.get();
    return nullptr;
}

// The style marks a focused page tab or button only while its window has this, which the toolkit drops
// now and then; but a form is worked from the keyboard, and its focus must always be seen.
void Form::showsFocus() {
    window()->setAttribute(Qt::WA_KeyboardFocusChange);
}

bool Form::canFocus(const Control& control) const {
    return control.widget()->isVisibleTo(this) && control.widget()->isEnabled();
}

void Form::focus(Control& control) {
    Control* const before = std::exchange(current_, &control);
    if (before && before != &control)
        before->refresh();
    if (desktop_.activeForm() == this) {
        showsFocus();
        control.widget()->setFocus(Qt::TabFocusReason);
        desktop_.status(control.status());
    }
    scrollTo(*this, *control.widget());
    if (before != &control)
        control.enter();
}

bool Form::focusBox(std::string_view source) {
    const auto found = std::ranges::find_if(
        controls_, [&](const auto& control) { return control->source() == source && canFocus(*control); });
    if (found != controls_.end())
        focus(**found);
    return found != controls_.end();
}

void Form::takeFocus() {
    if (current_ && canFocus(*current_)) {
        showsFocus();
        current_->widget()->setFocus(Qt::OtherFocusReason);
        desktop_.status(current_->status());
    } else {
        setFocus();
        step(+1);
    }
}

void Form::step(int direction) {
    const auto count = std::ssize(controls_);
    const auto here = std::ranges::find(controls_, current_, &std::unique_ptr<Control>::get);
    auto index = here == controls_.end() ? (direction > 0 ? -1 : 0) : here - controls_.begin();
    for (auto tried = 0; tried < count; ++tried) {
        index = (index + direction + count) % count;
        if (canFocus(*controls_[index]))
            return focus(*controls_[index]);
    }
}

// The toolkit asks this when the focused widget is hidden or disabled.
bool Form::focusNextPrevChild(bool next) {
    if (!released_)
        desktop_.guarded([&] { step(next ? +1 : -1); });
    return true;
}

bool Form::leave() {
    if (!current_ || leaving_)
        return true;
    const QScopedValueRollback inRules(leaving_, true);
    return current_->leave() && !released_;
}

void Form::advance() {
    if (leave())
        step(+1);
}

bool Form::allowClick(QWidget* target) {
    Control* control = controlOf(target);
    // A button leaves the active control when it is clicked, not when it is pressed.
    if (!control || control == current_ || !canFocus(*control) || qobject_cast<QAbstractButton*>(target))
        return true;
    if (!leave())
        return false;
    focus(*control);
    return true;
}

int Form::directionOf(const QKeyEvent& event) const {
    if (!current_ || current_->keeps(event) || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return 0;
    switch (event.key()) {
    case Qt::Key_Tab:
        return event.modifiers() & Qt::ShiftModifier ? -1 : +1;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        return +1;
    case Qt::Key_Backtab:
    case Qt::Key_Up:
        return -1;
    default:
        return 0;
    }
}

const Action* Form::actionFor(const QKeyEvent& event) const {
    if (current_ && current_->keeps(event))
        return nullptr;
    const auto found = std::ranges::find(keys_, withoutKeypad(event), &decltype(keys_)::value_type::first);
    return found == keys_.end() ? nullptr : &found->second;
}

// Several buttons may share an access key: the first from the focus onwards gets it.
QAbstractButton* Form::buttonFor(const QKeyEvent& event) const {
    const auto start = std::ranges::find(controls_, current_, &std::unique_ptr<Control>::get);
    for (std::size_t offset = 0; offset < controls_.size(); ++offset) {
        const Control& control = *controls_[(start - controls_.begin() + offset) % controls_.size()];
        auto* button = qobject_cast<QAbstractButton*>(control.widget());
        if (button && canFocus(control) && QKeySequence::mnemonic(button->text()) == withoutKeypad(event))
            return button;
    }
    return nullptr;
}

QAbstractButton* Form::cancelButtonFor(const QKeyEvent& event) const {
    if (!escapeCancels_ || withoutKeypad(event) != QKeyCombination(Qt::Key_Escape) ||
        (current_ && current_->keeps(event)))
        return nullptr;
    for (const auto& control : controls_)
        if (control->cancels() && canFocus(*control))
            return qobject_cast<QAbstractButton*>(control->widget());
    return nullptr;
}

void Form::cancel(QAbstractButton& button) {
    if (!hasChanges()) {
        button.click();
        return;
    }
    if (!prompts().confirm("Leave without keeping your changes?"))
        return;
    // Leaving stores what is typed, and the boxes kept on leaving hold what was stored: so the typing goes
    // first, and then they get back what they held when the form opened.
    commitQuietly();
    for (const auto& [source, value] : keptOnOpening_)
        workspace_.set(source, value);
    button.click();
}

bool Form::wantsKey(const QKeyEvent& event) const {
    return actionFor(event) || buttonFor(event) || cancelButtonFor(event) || directionOf(event) != 0;
}

void Form::takeKey(const QKeyEvent& event) {
    if (const Action* action = actionFor(event))
        (*action)();
    else if (QAbstractButton* button = buttonFor(event))
        button->click();
    else if (QAbstractButton* cancelling = cancelButtonFor(event))
        cancel(*cancelling);
    else if (const int direction = directionOf(event); leave())
        step(direction);
}

} // namespace forms
