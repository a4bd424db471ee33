#pragma once

#include <string>

class QKeyEvent;
class QWidget;

namespace forms {

/// One stop in a form's tab order. The form moves the focus itself, so that a control can refuse to be left.
class Control {
public:
    explicit Control(QWidget* widget) : widget_(widget) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QWidget* widget() const { return widget_; }

    /// The field or variable that the control shows, as its declaration spells it; empty for none.
    virtual std::string source() const { return {}; }
    virtual std::string status() const { return {}; }
    virtual bool isTextBox() const { return false; }
    /// Whether F10 opens a list to pick the control's value from.
    virtual bool isLookUp() const { return false; }
    /// A way out of the form, as its Cancel, Exit or Abort button.
    virtual bool cancels() const { return false; }
    /// Whether Tab, Enter, Up or Down means something inside the control, instead of leaving it.
    virtual bool keeps(const QKeyEvent&) const { return false; }

    /// Shows what the source holds now, unless something typed is still waiting to be stored.
    virtual void refresh() {}
    virtual bool hasTyping() const { return false; }
    /// Stores what was typed; false, after saying why, when it cannot be taken.
    virtual bool commit() { return true; }
    /// Stores what was typed when that needs no word to the user, and drops it otherwise.
    virtual void commitQuietly() {}

    virtual void enter() {}
    /// Commits, and runs the control's rules for being left; false keeps the focus in it.
    virtual bool leave() { return commit(); }

private:
    QWidget* widget_;
};

} // namespace forms
