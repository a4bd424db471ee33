#include "platform/forms/desktop/message_window.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace forms {

MessageWindow::MessageWindow(QWidget* parent)
    : QFrame(parent), text_(new QLabel), hint_(new QLabel("Press a key to continue")) {
    setObjectName("message");
    text_->setObjectName("messageText");
    text_->setTextFormat(Qt::PlainText);
    hint_->setObjectName("note");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(22, 12, 22, 12);
    layout->addWidget(text_, 0, Qt::AlignHCenter);
    layout->addWidget(hint_, 0, Qt::AlignHCenter);

    fading_.setSingleShot(true);
    fading_.setInterval(std::chrono::seconds(8));
    connect(&fading_, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void MessageWindow::display(const QString& text, Stay stay) {
    stay_ = stay;
    fading_.stop();
    if (stay == Stay::InPassing)
        fading_.start();

    const int room = parentWidget()->width() - 80;
    text_->setText(text);
    text_->setWordWrap(false);
    text_->setMinimumWidth(0);
    text_->setMaximumWidth(QWIDGETSIZE_MAX);
    text_->ensurePolished();
    const int wanted = text_->sizeHint().width();
    text_->setWordWrap(wanted > room);
    text_->setFixedWidth(std::clamp(room, 0, wanted));
    hint_->setVisible(stay == Stay::UntilKey);
    layout()->activate();
    adjustSize();
    // A passing message stands aside, where a menu that drops down next does not cover it.
    const int spare = parentWidget()->width() - width();
    move(stay == Stay::InPassing ? std::max(spare / 2, spare - 24) : spare / 2, 44);
    setVisible(!text.isEmpty());
    raise();
}

QString MessageWindow::text() const {
    return isHidden() ? QString() : text_->text();
}

} // namespace forms
