/*
 * Builds the one-line box for a table field, with a mask made from that field. `show` puts the
 * value into the masked editor, opened for typing only while the box is active and its form
 * editable, and `typed` reads it back. The editor itself tracks whether there is typing, and
 * reports a full mask, on which the form advances.
 */
#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/controls/masked_edit.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"

namespace forms {
namespace {

/// A longer field scrolls inside its box.
constexpr int widestBox = 60;
constexpr int usualBox = 30;

class TextBox : public BoundControl {
public:
    TextBox(Form& form, const Box::Settings& settings, MaskedEdit* edit)
        : BoundControl(edit, form, settings), edit_(edit), lookUp_(settings.lookUp) {
        fitWidth();
        if (settings.secret) {
            edit->setEchoMode(QLineEdit::Password);
            edit->setStyleSheet("lineedit-password-character: 42");
        }
        if (settings.rightClick) {
            edit->setContextMenuPolicy(Qt::CustomContextMenu);
            QObject::connect(edit, &QWidget::customContextMenuRequested, edit,
                             [&form] { form.prompts().typeKey(Key::F10); });
        }
        // This runs from a keystroke inside the editor, so `guarded` catches what `advance` may
        // throw before it reaches the toolkit's event handling.
        edit->typedFull = [&form] { form.desktop().guarded([&] { form.advance(); }); };
    }

    bool isTextBox() const override { return true; }
    bool isLookUp() const override { return lookUp_; }
    bool hasTyping() const override { return edit_->hasTyping(); }

private:
    void show(const tables::Value& value, bool active) override {
        const bool editable = form().editable();
        edit_->setReadOnly(!editable);
        setLookFlag(*edit_, "locked", !editable);
        edit_->showValue(value, active && editable);
        // With all selected, the first character typed replaces the old value.
        if (active && editable)
            edit_->selectAll();
    }

    // Empty when the editor holds an impossible date.
    std::optional<tables::Value> typed() const override { return edit_->typedValue(settings().strict); }

    void fitWidth() {
        const Mask& mask = edit_->mask();
        // A width in the settings wins, even above the cap. Without one, a mask 80 wide gets 60
        // characters, one 10 wide gets 10, and one that gives 0 gets the usual 30.
        int characters = settings().width > 0 ? settings().width : std::min(mask.displayWidth(), widestBox);
        if (characters == 0)
            characters = usualBox;
        edit_->setMinimumWidth(widthOfCharacters(*edit_, characters, mask.kind != Mask::Kind::Text));
        // Equal minimum and maximum fix the width; a wide box has only the minimum and may
        // stretch.
        if (!settings().wide)
            edit_->setMaximumWidth(edit_->minimumWidth());
    }

    MaskedEdit* edit_;
    bool lookUp_;
};

} // namespace

std::unique_ptr<Control> makeTextBox(Form& form, const Box::Settings& settings, const tables::Field& field) {
    return std::make_unique<TextBox>(form, settings, new MaskedEdit(Mask(field)));
}

} // namespace forms
