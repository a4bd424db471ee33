#pragma once

#include "platform/forms/controls/mask.hpp"
#include "platform/forms/layout.hpp"

#include <QLineEdit>

namespace forms {

/// One line of text that takes only what its mask allows.
class MaskedEdit : public QLineEdit {
public:
    explicit MaskedEdit(Mask mask, QWidget* parent = nullptr);

    const Mask& mask() const { return mask_; }

    /// Shows a value. While it is `open` for typing, a number has no grouping and a pattern shows its dashes.
    void showValue(const tables::Value& value, bool open);
    /// Nothing for an impossible date.
    std::optional<tables::Value> typedValue(bool strict = false) const;
    /// Whether the text differs from the value last shown.
    bool hasTyping() const { return entry() != shown_; }

    /// A keystroke has filled the last position.
    Action typedFull;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString entry() const;
    bool isFull() const;

    Mask mask_;
    QString shown_;
};

/// What to tell a user whose date was refused.
inline constexpr auto invalidDate = "Invalid date - enter it as MM/DD/YYYY or leave it empty";

} // namespace forms
