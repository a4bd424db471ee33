#pragma once

#include "platform/forms/layout.hpp"

#include <QPixmap>
#include <QWidget>

namespace forms {

class Frame;

/// The inside of the main window: a background, and the forms stacked on it. Each modal form starts a new
/// layer, and only the forms of the top layer can be reached.
class FormArea : public QWidget {
public:
    explicit FormArea(Action activeFormChanged);

    /// The area owns a modeless form from here on.
    void add(Form& form, bool modal);
    void remove(Form& form);
    /// From back to front.
    std::vector<Form*> forms() const;
    Form* activeForm() const { return active_; }
    bool hasModalForm() const;
    bool isReachable(const Form& form) const;
    /// Brings the form that holds this widget to the front.
    void activateAt(const QWidget* widget);

    void cascade();
    void arrangeAll();
    /// Brings the form at the back to the front.
    void cycle();

    /// Stretched to the size of the screen, from the top left corner.
    void setPicture(const QPixmap& picture);
    const QString& text() const { return text_; }
    void setText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Window {
        Frame* frame;
        int layer;
        bool modal;
    };

    int topLayer() const;
    std::vector<Frame*> reachable() const;
    void activate(const Frame* frame);
    void restack(Form* active);

    Action activeFormChanged_;
    std::vector<Window> windows_; ///< from back to front
    Form* active_ = nullptr;
    QWidget* shade_;
    QPixmap picture_;
    QString text_;
};

} // namespace forms
