#include "platform/forms/controls/masked_edit.hpp"

#include "platform/forms/controls/storable.hpp"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QValidator>

namespace forms {
namespace {

class Keystrokes : public QValidator {
public:
    Keystrokes(Mask mask, QObject* parent) : QValidator(parent), mask_(std::move(mask)) {}

    State validate(QString& text, int& caret) const override {

        if (mask_.kind == Mask::Kind::Number)
            return validateNumber(text, caret);
        // A character that the table cannot hold is not taken, as a letter is not taken by a number.
        keepStorable(text, caret);
        if (mask_.upper)
            text = text.toUpper();
        if (mask_.width > 0 && text.size() > mask_.width) {
            // Pasted text is cut to fit, but typing inside a full box must not push its end off.
            if (caret < text.size())
                return Invalid;
            text.truncate(mask_.width);
            caret = std::min(caret, mask_.width);
        }
        return Acceptable;
    }

private:
    State validateNumber(QString& text, int& caret) const {
        // Digits typed straight through run on into the decimals.
        if (mask_.decimals > 0 && !text.contains('.') && text.size() == mask_.width + 1 &&
            caret == text.size()) {
            text.insert(mask_.width, '.');
            ++caret;
        }
        const QString whole = QString(R"((\d{0,%1}|-\d{0,%2}))").arg(mask_.width).arg(mask_.width - 1);
        const QString decimals = mask_.decimals > 0 ? QString(R"((\.\d{0,%1})?)").arg(mask_.decimals) : "";
        return QRegularExpression("^" + whole + decimals + "$").match(text).hasMatch() ? Acceptable : Invalid;
    }

    Mask mask_;
};

} // namespace

MaskedEdit::MaskedEdit(Mask mask, QWidget* parent) : QLineEdit(parent), mask_(std::move(mask)) {
    if (mask_.kind == Mask::Kind::Number)
        setAlignment(Qt::AlignRight);
}

void MaskedEdit::showValue(const tables::Value& value, bool open) {
    QString text = mask_.display(value);
    if (open && mask_.grouped)
        text.remove(',');

    setValidator(nullptr);
    // To the toolkit "0" is the digit that may be left out.
    setInputMask(open ? QString(mask_.pattern).replace('9', '0') : QString());
    setText(text);
    setCursorPosition(0);
    shown_ = entry();
    if (open && mask_.pattern.isEmpty()) {
        delete findChild<QValidator*>();
        setValidator(new Keystrokes(mask_, this));
    }
}

QString MaskedEdit::entry() const {
    return inputMask().isEmpty() ? text() : displayText();
}

std::optional<tables::Value> MaskedEdit::typedValue(bool strict) const {
    return mask_.parse(entry(), strict);
}

bool MaskedEdit::isFull() const {
    if (!mask_.pattern.isEmpty())
        return cursorPosition() >= mask_.pattern.size();
    if (cursorPosition() < text().size())
        return false;
    if (mask_.decimals > 0)
        return text().section('.', 1).size() == mask_.decimals;
    return mask_.width > 0 && text().size() == mask_.width;
}

void MaskedEdit::keyPressEvent(QKeyEvent* event) {
    const bool character = !event->text().isEmpty() && event->text().front().isPrint() && !isReadOnly();
    QLineEdit::keyPressEvent(event);
    if (character && !hasSelectedText() && typedFull && isFull())
        typedFull();
}

// An empty date or a zero is typed from its start, wherever the click fell.
void MaskedEdit::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (const auto value = typedValue(); !isReadOnly() && value && value->isBlank())
        selectAll();
}

// The selection must outlast a visit to the menu bar, whose Edit menu acts on it.
void MaskedEdit::focusOutEvent(QFocusEvent* event) {
    QFocusEvent forAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QLineEdit::focusOutEvent(event->reason() == Qt::MenuBarFocusReason ? &forAMenu : event);
}

} // namespace forms
