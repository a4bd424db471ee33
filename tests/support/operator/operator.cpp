/*
 * Runs the program's event loop on a fiber while the test stays on its own stack. An action is put
 * in next_ and the fiber resumed; a repeating timer carries it out in the innermost event loop and
 * yields once the program has been idle for three ticks in a row. Checks for unexpected windows
 * run on the test's side before an action is handed over, so that what they throw reaches the
 * test. The chain of ticks must not break, as it is what brings control back.
 */
#include "support/operator/operator.hpp"

#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"

#include <QApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <qpa/qwindowsysteminterface.h>

#include <gtest/gtest.h>

#include <thread>

using forms::qt;

namespace support {

Operator::Operator(forms::Desktop& desktop)
    : desktop_(desktop), program_([this] {
          // The body does not run while the members are being set up: it starts at the first
          // resume, in the settle below, when next_ and the counters have their values. The level
          // recorded is that of loop_ itself, so a higher one later means a nested loop.
          idleLevel_ = QThread::currentThread()->loopLevel() + 1;
          QTimer::singleShot(0, &loop_, [this] { tick(); });
          loop_.exec();
      }) {
    // Letters typed into a list make one word, however long a busy machine takes between them.
    QApplication::setKeyboardInputInterval(std::chrono::milliseconds(std::chrono::hours(1)).count());
    settle([this] {
        desktop_.resize(1366, 740);
        desktop_.show();
        desktop_.activateWindow();
    });
}

Operator::~Operator() {
    if (const std::string waiting = interruption(); strict_ && !waiting.empty())
        ADD_FAILURE() << "Nobody expected " << waiting;
    // One thing is closed in each round: popup, dialog, form, then Escape for a nested loop that
    // shows none of these. The program settles in between, as closing one may bring up another. A
    // form is released only while no message waits.
    for (;;) {
        if (QWidget* popup = QApplication::activePopupWidget())
            settle([popup] { popup->close(); });
        else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            settle([dialog] { dialog->reject(); });
        else if (forms::Form* open = desktop_.activeForm(); open && interruption().empty())
            settle([open] { open->release(); });
        else if (QThread::currentThread()->loopLevel() > idleLevel_)
            sendKey(Qt::Key_Escape, {});
        else
            break;
    }
    // With loop_ told to quit, this resume lets exec return and the body end, so control comes
    // back by the fiber's end and not by a yield.
    loop_.quit();
    program_.resume();
}

// Runs in whichever event loop is innermost. The next tick is always under way before anything can block.
void Operator::tick() {
    // Three idle ticks in a row are needed, since a program that looks idle on one tick may still
    // have events queued. A single busy tick sets the count back to 0.
    idleTicks_ = !next_ && isIdle() ? idleTicks_ + 1 : 0;
    if (idleTicks_ >= 3)
        program_.yield();
    const bool working = !next_ && idleTicks_ == 0;
    QTimer::singleShot(working ? 1 : 0, &loop_, [this] { tick(); });
    if (next_) {
        idleTicks_ = 0;
        // next_ is emptied before the action runs. An action that opens a modal window stays
        // blocked here, and the ticks in its nested loop must find next_ empty to count as idle.
        std::exchange(next_, {})();
    }
}

bool Operator::isIdle() const {
    return ((QApplication::activeModalWidget() || QApplication::activePopupWidget()) &&
            !desktop_.isWorking()) ||
           desktop_.awaitsUser(idleLevel_);
}

void Operator::settle(forms::Action action) {
    // An empty action becomes one that does nothing, because a filled next_ is what makes tick set
    // the count to 0. Otherwise the old count of 3 would stand and the program would yield again
    // after one more tick.
    next_ = action ? std::move(action) : [] {};
    program_.resume();
}

void Operator::run(forms::Action action) {
    checkNothingUnexpected();
    settle([this, action = std::move(action)] { desktop_.guarded(action); });
}

void Operator::waitUntil(const std::function<bool()>& condition) {
    // The condition is tested on the test's stack, before the program runs at all and again after
    // each settle. It comes ahead of the deadline, so one that holds at the last moment still
    // passes.
    for (const QDeadlineTimer patience(std::chrono::seconds(90)); !condition(); settle()) {
        if (patience.hasExpired())
            throw std::runtime_error("Waited in vain. " + interruption());
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string Operator::interruption() const {
    // A message box is a modal widget too, so it has to be looked for before the general dialog.
    if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        return "the message box \"" + box->text().toStdString() + "\"";
    if (const QWidget* dialog = QApplication::activeModalWidget())
        return "the dialog \"" + dialog->windowTitle().toStdString() + "\"";
    if (!message().empty() && desktop_.messageWindow().stay() != forms::MessageWindow::Stay::InPassing)
        return "the message \"" + message() + "\"";
    return {};
}

void Operator::checkNothingUnexpected() const {
    if (!strict_)
        return;
    if (const std::string waiting = interruption(); !waiting.empty())
        throw std::runtime_error("Nobody expected " + waiting);
    // Expected forms are held by QPointer, which turns null when a form is destroyed, so a later
    // form at the same address is not taken for an expected one.
    if (desktop_.hasModalForm() && std::ranges::find(expected_, &form()) == expected_.end())
        throw std::runtime_error("Nobody expected the window " + form().windowTitle().toStdString());
}

void Operator::expectWindow(const std::string& caption) {
    forms::Form* active = desktop_.activeForm();
    // The form is noted as expected before the check, which could otherwise throw for the very
    // window named here.
    expected_.emplace_back(active);
    checkNothingUnexpected();
    if (const std::string found = active ? active->windowTitle().toStdString() : ""; found != caption)
        throw std::runtime_error("Expected the window \"" + caption + "\", but found \"" + found + "\"");
}

void Operator::expectMessage(const std::string& text, const std::string& key) {
    if (const std::string waiting = interruption(); waiting != "the message \"" + text + "\"")
        throw std::runtime_error("Expected the message \"" + text + "\", but found: " + waiting);
    sendKey(QKeySequence(qt(key))[0], key.size() == 1 ? qt(key) : QString());
}

void Operator::expectBox(const std::string& part, const std::string& answer) {
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The text need only contain the part, but the button must match whole once its mnemonic mark
    // is gone: "&Yes" answers to "Yes".
    if (box && box->text().contains(qt(part)))
        for (QAbstractButton* button : box->buttons())
            if (button->text().remove('&') == qt(answer))
                return settle([button] { button->click(); });
    throw std::runtime_error("Expected a box with \"" + part + "\" and " + answer +
                             ", but found: " + interruption());
}

void Operator::expectChooser(const std::string& path) {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog)
        throw std::runtime_error("Expected a chooser, but found: " + interruption());
    settle([dialog, path] {
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(qt(path));
        // QFileDialog's accept is protected. Through the base class it can be called, and being
        // virtual it still runs the chooser's own.
        path.empty() ? dialog->reject() : static_cast<QDialog*>(dialog)->accept();
    });
}

std::string Operator::expectPrinterPrompt() {
    forms::Form* prompt = desktop_.activeForm();
    if (!prompt || prompt->objectName() != "printerPrompt")
        throw std::runtime_error("Expected the printer prompt, but found: " + interruption());
    expected_.emplace_back(prompt);
    const std::string file = shown("printer") == "A PDF file" ? shown("printfile") : "";
    click("Print");
    return file;
}

void Operator::sendKey(QKeyCombination key, const QString& text) {
    settle([this, key, text] {
        QWidget* window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &desktop_;
        // The key press may destroy the widget that has the focus; the QPointer then turns null
        // and the release is left out.
        const QPointer receiver = window->focusWidget() ? window->focusWidget() : window;
        for (const bool down : {true, false})
            if (receiver)
                QTest::simulateEvent(receiver.data(), down, key.key(), key.keyboardModifiers(), text, false);
    });
}

namespace {

/// The text that the keyboard gives a key: a chord with Alt keeps its letter, one with Ctrl a control code.
QString textOf(QKeyCombination key) {
    const int code = key.key();
    if (code == Qt::Key_Space)
        return " ";
    if (code < Qt::Key_Exclam || code > Qt::Key_AsciiTilde || key.keyboardModifiers() == Qt::NoModifier)
        return {};
    // Control codes count from 1: Ctrl+A gives 1, Ctrl+S gives 19.
    if (key.keyboardModifiers() & Qt::ControlModifier)
        return code >= Qt::Key_A && code <= Qt::Key_Z ? QString(QChar(code - Qt::Key_A + 1)) : QString();
    const QChar letter(code);
    return key.keyboardModifiers() & Qt::ShiftModifier ? letter.toUpper() : letter.toLower();
}

} // namespace

void Operator::press(const std::string& keys) {
    for (const QString& name : qt(keys).split(' ')) {
        checkNothingUnexpected();
        // To Qt, "Enter" is the key of the number pad and "Return" the main one.
        const QKeyCombination key = QKeySequence(name == "Enter" ? "Return" : name)[0];
        if (key == (Qt::SHIFT | Qt::Key_Tab))
            sendKey(Qt::SHIFT | Qt::Key_Backtab, {});
        else
            sendKey(key, textOf(key));
        if (key == QKeyCombination(Qt::Key_Menu))
            menuKeyMenu();
    }
}

void Operator::menuKeyMenu() {
    // As the window system follows the key with a request for a menu, where the mouse happens to be.
    settle([this] {
        QWidget* window = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : &desktop_;
        const QPoint mouse = QCursor::pos();
        QWindowSystemInterface::handleContextMenuEvent(window->windowHandle(), false,
                                                       window->mapFromGlobal(mouse), mouse, Qt::NoModifier);
    });
}

void Operator::pressMeanwhile(const std::string& key) {
    const QKeyCombination combination = QKeySequence(qt(key))[0];
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            desktop_.windowHandle(), type, combination.key(), combination.keyboardModifiers(),
            textOf(combination));
}

void Operator::closeMeanwhile() {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(
        desktop_.windowHandle());
}

void Operator::type(const std::string& text) {
    for (const QChar character : qt(text)) {
        checkNothingUnexpected();
        // Qt's codes for letters are those of the capitals: "a" goes out as Key_A with the text
        // "a".
        sendKey(static_cast<Qt::Key>(character.toUpper().unicode()), character);
    }
}

void Operator::screenshot(const std::string& file) {
    settle([this, file] { desktop_.grab().save(qt(file)); });
}

bool Operator::seesWhole(const std::string& source) const {
    const auto* widget = form().findChild<QWidget*>(QString::fromStdString(source));
    return widget && widget->visibleRegion().boundingRect() == widget->rect();
}

void Operator::tabThereAndBack(int boxes, const std::function<void()>& look) {
    std::string there;
    std::string back;
    for (int box = 0; box < boxes; ++box) {
        there += " Tab";
        back += " Shift+Tab";
    }
    for (const std::string& keys : {std::string(), there, back}) {
        press(keys);
        look();
    }
}

std::vector<std::string> Operator::cutBoxes(const std::string& source) const {
    std::vector<std::string> found;
    const QWidget* first = form().findChild<QWidget*>(qt(source));
    const QScrollArea* area = nullptr;
    for (const QWidget* outer = first; outer && !area; outer = outer->parentWidget())
        area = qobject_cast<const QScrollArea*>(outer);
    if (!area)
        return found;
    // What is open is the viewport less its visible children that lie over the scrolled widget.
    // With no cover, a box 20 pixels high at y 90 of a viewport 100 high is seen for 10 rows and
    // counts as cut; one at y 100 is out of sight and does not.
    QRegion open(area->viewport()->rect());
    for (const QWidget* cover : area->viewport()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (cover != area->widget() && cover->isVisible())
            open -= cover->geometry();
    for (const QLineEdit* box : area->widget()->findChildren<QLineEdit*>()) {
        const QRect place(box->mapTo(area->viewport(), QPoint()), box->size());
        const QRegion seen = open.intersected(place);
        if (!seen.isEmpty() && seen != QRegion(place))
            found.push_back(box->objectName().toStdString());
    }
    return found;
}

} // namespace support
