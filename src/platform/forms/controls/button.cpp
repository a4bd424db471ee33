#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"

#include <QKeyEvent>
#include <QPushButton>

namespace forms {

class ButtonControl : public Control {
public:
    ButtonControl(Form& form, Button declared, QPushButton* button)
        : Control(button), form_(form), declared_(std::move(declared)) {
        // The form finds access keys itself: the toolkit's would reach into the windows behind it.
        button->setShortcut({});
        button->setToolTip(qt(declared_.status_));
        const int caption = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        button->setMinimumWidth(std::max(caption + 26, 76));
        // So that Enter presses it.
        button->setAutoDefault(true);
        QObject::connect(button, &QPushButton::clicked, button,
                         [this] { form_.desktop().guarded([this] { act(); }); });
    }

    std::string status() const override { return declared_.status_; }
    bool cancels() const override { return declared_.cancels_; }

    bool keeps(const QKeyEvent& event) const override {
        return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    }

    void refresh() override {
        if (declared_.editingOnly_)
            widget()->setEnabled(form_.editable());
        else if (declared_.enabled_)
            widget()->setEnabled(declared_.enabled_());
    }

private:
    void act() {
        if (declared_.cancels_)
            form_.commitQuietly();
        else if (declared_.leavesBox_ && !(form_.leave() && widget()->isEnabled()))
            return;
        declared_.action_();
        form_.refresh();
    }

    Form& form_;
    Button declared_;
};

Button::operator Item() const {
    return {[declared = *this](Form& form) {
        auto* button = new QPushButton(qt(declared.caption_));
        if (declared.widget_)
            *declared.widget_ = button;
        form.add(std::make_unique<ButtonControl>(form, declared, button));
        return Piece{button};
    }};
}

Button& Button::status(std::string text) {
    status_ = std::move(text);
    return *this;
}

Button& Button::editingOnly() {
    editingOnly_ = true;
    return *this;
}

Button& Button::cancels() {
    cancels_ = true;
    return *this;
}

Button& Button::staysInBox() {
    leavesBox_ = false;
    return *this;
}

Button& Button::enabledWhen(std::function<bool()> condition) {
    enabled_ = std::move(condition);
    return *this;
}

Button& Button::into(QPushButton*& widget) {
    widget_ = &widget;
    return *this;
}

} // namespace forms
