/*
 * Builds the box for a memo: a multi-line editor that a bound control fills from a table value and
 * reads back. Stored text goes through `fromMemo` into the editor and through `toMemo` out of it.
 * The document's modified flag alone tells whether there is typing, so `show` ends by clearing it.
 */
#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/controls/storable.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"

#include <QKeyEvent>

namespace forms {
namespace {

class MemoEdit : public MemoText {
public:
    explicit MemoEdit(const Box::Settings& settings) {
        setMinimumSize(widthOfCharacters(*this, settings.width > 0 ? settings.width : 24),
                       fontMetrics().lineSpacing() * settings.lines + 14);
        // With one or two lines the height is fixed; a taller memo may grow with its layout.
        if (settings.lines <= 2)
            setMaximumHeight(minimumHeight());
    }

    QSize sizeHint() const override { return minimumSize(); }
};

class MemoBox : public BoundControl {
public:
    MemoBox(Form& form, const Box::Settings& settings, MemoEdit* edit)
        : BoundControl(edit, form, settings), edit_(edit) {}

    bool hasTyping() const override { return edit_->document()->isModified(); }

    bool keeps(const QKeyEvent& event) const override {
        const int key = event.key();
        return key == Qt::Key_Up || key == Qt::Key_Down ||
               (form().editable() && (key == Qt::Key_Return || key == Qt::Key_Enter));
    }

private:
    void show(const tables::Value& value, bool) override {
        edit_->setReadOnly(!form().editable());
        setLookFlag(*edit_, "locked", !form().editable());
        // Setting equal text again would lose the caret and the undo history.
        if (const QString text = fromMemo(value.text()); text != edit_->toPlainText())
            edit_->setPlainText(text);
        // Also needed when the text was equal, since typing that was taken back by hand leaves the
        // flag set.
        edit_->document()->setModified(false);
    }

    std::optional<tables::Value> typed() const override { return toMemo(edit_->toPlainText()); }

    MemoEdit* edit_;
};

} // namespace

std::unique_ptr<Control> makeMemoBox(Form& form, const Box::Settings& settings) {
    return std::make_unique<MemoBox>(form, settings, new MemoEdit(settings));
}

} // namespace forms
