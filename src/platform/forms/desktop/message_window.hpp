#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace forms {

class FormArea;

/// The transient message window: a note that lies over the top of the main window, where it hides none of
/// the active form's controls if it can.
class MessageWindow : public QFrame {
public:
    enum class Stay { UntilKey, ForATime, InPassing };

    explicit MessageWindow(FormArea* area);

    /// An empty text hides the window.
    void display(const QString& text, Stay stay);
    /// While work waits, what it says in passing stays until it says something else.
    void keepPassing(bool kept);

    /// Empty while the window is hidden.
    QString text() const;
    Stay stay() const { return stay_; }

private:
    QPoint placeFor(Stay stay) const;
    /// Where the active form's controls lie, and with `labels` its labels too.
    std::vector<QRect> obstacles(bool labels) const;

    FormArea& area_;
    QLabel* text_;
    QLabel* hint_;
    QTimer fading_;
    Stay stay_ = Stay::InPassing;
    bool kept_ = false;
};

} // namespace forms
