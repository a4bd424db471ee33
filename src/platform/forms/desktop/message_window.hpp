#pragma once

#include <QFrame>
#include <QTimer>

class QLabel;

namespace forms {

/// The transient message window: a note that lies over the top of the main window.
class MessageWindow : public QFrame {
public:
    enum class Stay { UntilKey, ForATime, InPassing };

    explicit MessageWindow(QWidget* parent);

    /// An empty text hides the window.
    void display(const QString& text, Stay stay);

    /// Empty while the window is hidden.
    QString text() const;
    Stay stay() const { return stay_; }

private:
    QLabel* text_;
    QLabel* hint_;
    QTimer fading_;
    Stay stay_ = Stay::InPassing;
};

} // namespace forms
