#pragma once

#include <QComboBox>

namespace forms {

class Form;

/// A drop-down list that can be read-only without being dimmed, and that the wheel turns only when focused.
class DropDown : public QComboBox {
public:
    explicit DropDown(const Form& form);

    /// Whether the key moves through the list, and so not on to another control.
    bool keeps(const QKeyEvent& event) const;

protected:
    bool event(QEvent* event) override;

private:
    const Form& form_;
};

} // namespace forms
