#include "platform/forms/desktop/desktop.hpp"

#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/look.hpp"
#include "platform/forms/qt_text.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QResizeEvent>
#include <QSettings>
#include <QStatusBar>
#include <QThread>
#include <QTimer>

namespace forms {

/// The message line, at the right of the status bar. It takes at most half the bar, so that the status text
/// of the box in use keeps its room; a longer message ends in an ellipsis, and its tool tip holds it whole.
class LastingLine : public QLabel {
public:
    explicit LastingLine(QStatusBar& bar) : bar_(bar) {
        setObjectName("lastingMessage");
        setTextFormat(Qt::PlainText);
        bar.installEventFilter(this);
    }

    const QString& whole() const { return whole_; }

    void say(const QString& text) {
        whole_ = text;
        setToolTip(text);
        updateGeometry();
        fit();
    }

    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        const int wanted = fontMetrics().horizontalAdvance(whole_) + margins.left() + margins.right() + 1;
        return {std::min(wanted, bar_.width() / 2), QLabel::sizeHint().height()};
    }

    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

private:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &bar_ && event->type() == QEvent::Resize)
            updateGeometry();
        return false;
    }

    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        fit();
    }

    void fit() { setText(fontMetrics().elidedText(whole_, Qt::ElideRight, contentsRect().width())); }

    QStatusBar& bar_;
    QString whole_;
};

Desktop::Desktop() {
    applyLook();
    area_ = new FormArea([this] { activeFormChanged(); });
    message_ = new MessageWindow(area_);
    preferences_ = new QSettings(QDir::current().filePath("preferences.ini"), QSettings::IniFormat, this);
    // The style marks the focused button or list only after the toolkit has seen a Tab, and forms take that
    // key.
    setAttribute(Qt::WA_KeyboardFocusChange);
    setCentralWidget(area_);
    lasting_ = new LastingLine(*statusBar());
    statusBar()->addPermanentWidget(lasting_);
    sinceRepaint_.start();
    qApp->installEventFilter(this);
}

void Desktop::sayLasting(const std::string& text) {
    lasting_->say(qt(text));
}

QString Desktop::lastingText() const {
    return lasting_->whole();
}

void Desktop::endLasting() {
    lasting_->say({});
}

Desktop::~Desktop() {
    qApp->removeEventFilter(this);
    delete area_;
}

void Desktop::showForm(Form& form, bool modal) {
    form.refresh();
    area_->add(form, modal);
    message_->raise();
    guarded([&] { form.opened(); });
    guarded([&] { form.markUnchanged(); });
}

Form& Desktop::open(std::unique_ptr<Form> form) {
    showForm(*form, false);
    return *form.release();
}

void Desktop::runModal(Form& form) {
    showForm(form, true);
    if (!form.isReleased()) {
        Wait released{.form = &form};
        wait(released);
    }
    // Only the end of the program ends the wait otherwise.
    form.release();
    form.setParent(nullptr);
}

void Desktop::remove(Form& form) {
    for (Wait* wait : waits_)
        if (wait->form == &form)
            endWait(*wait);
    area_->remove(form);
}

Form* Desktop::activeForm() const {
    return area_->activeForm();
}

bool Desktop::hasModalForm() const {
    return area_->hasModalForm();
}

bool Desktop::closeAllForms() {
    while (Form* form = activeForm())
        if (!form->requestClose())
            return false;
    return true;
}

void Desktop::activeFormChanged() {
    status({});
    message_->raise();
    if (Form* form = activeForm()) {
        guarded([form] {
            form->takeFocus();
            form->activated();
        });
    } else {
        area_->setFocus();
    }
    if (onActiveFormChanged)
        onActiveFormChanged();
}

bool Desktop::guarded(const Action& action) {
    std::string failure;
    try {
        action();
        return true;
    } catch (const std::exception& error) {
        failure = explain(error);
    }
    message_->hide();
    log(failure);
    alert(failure, Icon::Stop);
    return false;
}

void Desktop::wait(Wait& wait, std::chrono::milliseconds time) {
    QEventLoop loop;
    wait.loop = &loop;
    wait.level = thread()->loopLevel() + 1;
    waits_.push_back(&wait);
    // Keys typed while work waited answer nothing that follows it, a message or a form that it opens.
    std::erase_if(queue_, [](const QueuedKey& queued) { return queued.early; });
    if (time.count() > 0)
        QTimer::singleShot(time, &loop, [&] { endWait(wait); });
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);
    loop.exec();
    waits_.pop_back();
    wait.loop = nullptr;
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);
}

void Desktop::endWait(Wait& wait) {
    wait.over = true;
    wait.loop->quit();
}

char Desktop::waitForKey(std::chrono::milliseconds time) {
    Wait key;
    wait(key, time);
    return key.key;
}

bool Desktop::waitsForKey() const {
    return !waits_.empty() && !waits_.back()->form && !waits_.back()->over;
}

bool Desktop::awaitsUser(int idleLevel) const {
    if (!queue_.empty() || holdsKeysBack())
        return false;
    return thread()->loopLevel() == (waits_.empty() ? idleLevel : waits_.back()->level);
}

void Desktop::closeEvent(QCloseEvent* event) {
    event->ignore();
    // Work that waits for a device or a service lets the window system's events through, and would lose its
    // forms under it.
    if (waits_.empty() && !holdsKeysBack() && onCloseRequested)
        guarded(onCloseRequested);
}

} // namespace forms
