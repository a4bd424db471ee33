#pragma once

#include <QFrame>

class QSizeGrip;

namespace forms {

class Form;

/// The border and title bar around a form, by which it is moved, sized, maximised and closed.
class Frame : public QFrame {
public:
    Frame(Form& form, QWidget* area);

    Form& form() const { return form_; }

    void setActive(bool active);
    void setMaximised(bool maximised);
    /// Gives the frame this place in its normal state.
    void place(const QRect& wanted);
    /// Keeps the frame inside its area, as near to the place it wants as that allows.
    void fitArea();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildTitleBar();

    Form& form_;
    QWidget* titleBar_;
    QSizeGrip* grip_;
    QPoint grabbedAt_;
    bool fitting_ = false;
};

} // namespace forms
