#include "platform/forms/controls/drop_down.hpp"

#include "platform/forms/form.hpp"

#include <QKeyEvent>

namespace forms {

DropDown::DropDown(const Form& form) : form_(form) {
    setMaxVisibleItems(20);
}

bool DropDown::keeps(const QKeyEvent& event) const {
    return form_.editable() && (event.key() == Qt::Key_Up || event.key() == Qt::Key_Down);
}

bool DropDown::event(QEvent* event) {
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::Wheel;
    if ((input && !form_.editable()) || (type == QEvent::Wheel && !hasFocus())) {
        event->ignore();
        return false;
    }
    return QComboBox::event(event);
}

} // namespace forms
