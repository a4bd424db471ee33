// Every key and click passes through here first. In order of precedence a key goes to: a binding, the queue
// (while something is still at work), a waiting message, the active form, the menus, the focused widget.
// The Menu key and Shift+F10 open the focused widget's shortcut menu, the one that its right click opens, at
// the widget.

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

namespace forms {
namespace {

bool isModifier(int key) {
    return (key >= Qt::Key_Shift && key <= Qt::Key_ScrollLock) || key == Qt::Key_AltGr;
}

/// A chord with Alt, Ctrl or Meta is a command, never typing, whatever text the keyboard gives it. On Windows
/// Ctrl+Alt is how AltGr arrives, and types its character.
bool isChordWithText(const QKeyEvent& event) {
    const Qt::KeyboardModifiers chord =
        event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
#ifdef Q_OS_WIN
    if (chord == (Qt::AltModifier | Qt::ControlModifier))
        return false;
#endif
    return chord != Qt::NoModifier && !event.text().isEmpty() && event.text().front().isPrint();
}

bool isPress(const QEvent& event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

/// Drops down the pad whose access key this is, unless the pads stay shut, or runs the bar whose hot key it
/// is, if there is one.
bool offerToMenus(QMenuBar& bar, QKeyCombination key, bool padsShut) {
    for (QAction* pad : bar.actions()) {
        if (!padsShut && pad->isEnabled() && QKeySequence::mnemonic(pad->text()) == key) {
            bar.setActiveAction(pad);
            // Onto the first bar, as when the user presses the key.
            QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
            QApplication::sendEvent(pad->menu(), &down);
            return true;
        }
    }
    for (QAction* command : bar.findChildren<QAction*>()) {
        if (command->isEnabled() && command->shortcut() == key) {
            command->trigger();
            return true;
        }
    }
    return false;
}

/// Whether the widget, or the desktop on its behalf, wants a key before the menus get it.
bool overridesMenus(QWidget& receiver, QKeyCombination key, const QString& text) {
    QKeyEvent question(QEvent::ShortcutOverride, key.key(), key.keyboardModifiers(), text);
    question.ignore();
    QApplication::sendEvent(&receiver, &question);
    return question.isAccepted();
}

} // namespace

void Desktop::bindKey(QKeyCombination key, Action action) {
    std::erase_if(bindings_, [key](const auto& binding) { return binding.first == key; });
    bindings_.emplace_back(key, std::move(action));
}

void Desktop::typeKey(Key key) {
    if (key == Key::AltS)
        typeKey(Qt::ALT | Qt::Key_S);
    else
        typeKey(key == Key::F5 ? Qt::Key_F5 : key == Key::F6 ? Qt::Key_F6 : Qt::Key_F10);
}

void Desktop::typeKey(QKeyCombination key, const QString& text) {
    queue_.push_back({key, text});
    if (stoppable_ && holdsKeysBack() && key == QKeyCombination(Qt::Key_Escape) && !onStop_.isEmpty()) {
        // Under what the work says it is doing.
        const QString note = std::exchange(onStop_, {});
        const QString doing =
            message_->stay() == MessageWindow::Stay::InPassing ? message_->text() : QString();
        message_->display(doing.isEmpty() ? note : doing + '\n' + note, MessageWindow::Stay::InPassing);
        statusBar()->showMessage(note);
    }
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);
}

// Between the key that ends a wait and the return of whoever waited, the next key would come too early.
// So do keys during stoppable work, unless it waits for one.
bool Desktop::holdsKeysBack() const {
    return busy_ || (!waits_.empty() && waits_.back()->over) ||
           (stoppable_ && waits_.size() == stoppable_->first);
}

void Desktop::deliverQueuedKey() {
    if (queue_.empty() || holdsKeysBack())
        return;
    const QueuedKey next = queue_.front();
    queue_.pop_front();
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);

    QWidget* receiver = QApplication::activePopupWidget();
    if (!receiver)
        receiver = QApplication::activeModalWidget() ? QApplication::focusWidget() : focusWidget();
    if (!receiver)
        receiver = this;
    if (receiver->window() == this && !overridesMenus(*receiver, next.key, next.text) &&
        offerToMenus(*menuBar(), next.key, hasModalForm()))
        return;
    QKeyEvent event(QEvent::KeyPress, next.key.key(), next.key.keyboardModifiers(), next.text);
    QApplication::sendEvent(receiver, &event);
}

void Desktop::openShortcutMenu() {
    QWidget* widget = focusWidget();
    if (!widget)
        return;
    const Form* form = activeForm();
    QPoint place = widget->mapToGlobal(widget->rect().bottomLeft());
    if (form && form->isAncestorOf(widget)) {
        const Control* control = form->activeControl();
        // A look-up box's menu is its list to pick from, on every form, as F10 opens it.
        if (control && control->isLookUp()) {
            typeKey(Qt::Key_F10);
            return;
        }
        place = form->keyboardMenuPlace();
        // A grid's cell being typed in is still the grid's, whose menu serves the rows.
        if (QWidget* whole = control ? control->widget() : nullptr; whole && whole->isAncestorOf(widget))
            widget = whole;
    }
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, widget->mapFromGlobal(place), place);
    QApplication::sendEvent(widget, &menu);
}

bool Desktop::claimsKey(const QKeyEvent& event) const {
    const Form* form = activeForm();
    return holdsKeysBack() || waitsForKey() || (event.spontaneous() && !queue_.empty()) ||
           (form && form->isAncestorOf(focusWidget()) && form->wantsKey(event));
}

bool Desktop::routeKey(const QKeyEvent& event) {
    if (!claimsKey(event))
        return false;
    if (holdsKeysBack() || (event.spontaneous() && !queue_.empty())) {
        typeKey(event.keyCombination(), event.text());
    } else if (waitsForKey()) {
        waits_.back()->key = event.text().isEmpty() ? '\0' : event.text().front().toLatin1();
        endWait(*waits_.back());
    } else {
        guarded([&] { activeForm()->takeKey(event); });
    }
    return true;
}

bool Desktop::routeClick(QWidget* target) {
    if (holdsKeysBack())
        return true;
    if (waitsForKey()) {
        endWait(*waits_.back());
        return true;
    }
    message_->hide();
    area_->activateAt(target);
    Form* form = activeForm();
    bool allowed = true;
    if (form && form->isAncestorOf(target) && !guarded([&] { allowed = form->allowClick(target); }))
        return true;
    return !allowed;
}

bool Desktop::eventFilter(QObject* receiver, QEvent* event) {
    // Behind a modal form every bar of the menus is dimmed, so no pad drops down, by key or by click.
    if (hasModalForm() && (event->type() == QEvent::Shortcut || isPress(*event)) &&
        receiver->isWidgetType() &&
        (receiver == menuBar() || menuBar()->isAncestorOf(static_cast<QWidget*>(receiver))))
        return true;
    // Nor does Alt alone take the keyboard to them: taken here, it never reaches the main window.
    if (hasModalForm() && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
        event->accept();
        return true;
    }
    // A key that a menu takes never arrives as a key press.
    if (event->type() == QEvent::Shortcut && onKeyTyped) {
        const QKeyCombination key = static_cast<QShortcutEvent*>(event)->key()[0];
        onKeyTyped(QKeyEvent(QEvent::KeyPress, key.key(), key.keyboardModifiers()));
    }
    // After a menu's message the status bar returns to that of the active control.
    if (event->type() == QEvent::StatusTip && static_cast<QStatusTipEvent*>(event)->tip().isEmpty()) {
        const Control* control = activeForm() ? activeForm()->activeControl() : nullptr;
        status(control ? control->status() : "");
        return true;
    }

    // Either could move a cursor, or start a command, under the code that is waiting.
    if (event->type() == QEvent::Wheel || event->type() == QEvent::ContextMenu) {
        const bool inside = receiver->isWidgetType() && static_cast<QWidget*>(receiver)->window() == this;
        if (inside && (holdsKeysBack() || waitsForKey()))
            return true;
        // The window system places the Menu key's menu where the mouse happens to be.
        if (inside && event->type() == QEvent::ContextMenu && event->spontaneous() &&
            static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
            openShortcutMenu();
            return true;
        }
        return false;
    }

    const bool isKey = event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride;
    if ((!isKey && !isPress(*event)) || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    const bool inside = widget->window() == this;
    if (!isKey)
        return inside && routeClick(widget);

    auto& key = static_cast<QKeyEvent&>(*event);
    // A key that its widget ignores comes by again for each parent.
    if (isModifier(key.key()) || (inside && focusWidget() && widget != focusWidget()))
        return false;
    const auto bound = std::ranges::find(bindings_, key.keyCombination(), [](auto& b) { return b.first; });
    const bool binds = bound != bindings_.end() && !(waitsForKey() && key.modifiers() == Qt::NoModifier) &&
                       !(stoppable_ && holdsKeysBack());

    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting it keeps the menus from taking the key first.
        const bool claimed = binds || (inside && claimsKey(key));
        if (claimed)
            event->accept();
        return claimed;
    }

    if (key.spontaneous() && onKeyTyped)
        onKeyTyped(key);
    if (key.spontaneous() && !waitsForKey() && !holdsKeysBack())
        message_->hide();
    if (binds) {
        guarded(Action(bound->second));
        return true;
    }
    // A key for a menu or a dialog must not overtake those in the queue either.
    if (!inside && key.spontaneous() && !queue_.empty() && !holdsKeysBack()) {
        typeKey(key.keyCombination(), key.text());
        return true;
    }
    if (!inside)
        return false;
    if (routeKey(key))
        return true;
    if (key.keyCombination() == (Qt::SHIFT | Qt::Key_F10)) {
        openShortcutMenu();
        return true;
    }
    if (!isChordWithText(key))
        return false;
    // Without its text no box, cell or list takes the key for a letter; the widget still sees the chord.
    QKeyEvent bare(QEvent::KeyPress, key.key(), key.modifiers(), QString(), key.isAutoRepeat());
    QApplication::sendEvent(widget, &bare);
    event->setAccepted(bare.isAccepted());
    return true;
}

} // namespace forms
