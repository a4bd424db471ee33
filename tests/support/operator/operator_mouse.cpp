// Finding things on screen, reading them and clicking them.

#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"
#include "support/operator/operator.hpp"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTest>

using forms::qt;

namespace support {
namespace {

// Drops the mnemonic mark and whatever follows a tab, where menus keep the shortcut:
// "&Save\tCtrl+S" reads "Save".
bool reads(QString text, const std::string& caption) {
    return text.remove('&').section('\t', 0, 0) == qt(caption);
}

// Searches the whole tree of children and gives the first match, or null. Widgets on a page that
// is turned away are not visible and so are passed over.
template <class Widget, class Test>
Widget* findVisible(const QWidget& form, Test test) {
    for (Widget* widget : form.findChildren<Widget*>())
        if (widget->isVisible() && test(*widget))
            return widget;
    return nullptr;
}

// Turns a null result into an exception that names what was looked for, so callers can use the
// pointer at once.
template <class Found>
Found* required(Found* found, const std::string& name) {
    if (!found)
        throw std::runtime_error("There is no \"" + name + "\" on screen");
    return found;
}

QAbstractButton* findButton(const QWidget& form, const std::string& caption) {
    return findVisible<QAbstractButton>(form, [&](auto& button) { return reads(button.text(), caption); });
}

QTableView& findList(const QWidget& form) {
    return *required(findVisible<QTableView>(form, [](auto&) { return true; }), "list");
}

// A disabled bar is treated as absent, since a user could not choose it. Without a match the last
// line throws, so no null comes back.
QAction* findBar(const QWidget& menu, const std::string& caption) {
    for (QAction* bar : menu.actions())
        if (bar->isVisible() && bar->isEnabled() && reads(bar->text(), caption))
            return bar;
    return required<QAction>(nullptr, caption);
}

} // namespace

forms::Form& Operator::form() const {
    return *required(desktop_.activeForm(), "form");
}

QWidget* Operator::findBox(const std::string& source) const {
    const auto named = [&](const QWidget& widget) {
        return (widget.objectName().isEmpty() ? widget.accessibleName() : widget.objectName()) == qt(source);
    };
    return required(findVisible<QWidget>(form(), named), source);
}

// Takes the first exact match, row by row. The viewport is returned and not the list, because an
// item view receives its mouse events there and visualRect measures from it.
std::pair<QWidget*, QPoint> Operator::findRow(const std::string& cell) const {
    const QTableView& list = findList(form());
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column)
            if (const QModelIndex index = model.index(row, column); index.data() == qt(cell))
                return {list.viewport(), list.visualRect(index).center()};
    return {required<QWidget>(nullptr, cell), {}};
}

void Operator::clickAt(QWidget* widget, QPoint place, Qt::MouseButton button) {
    checkNothingUnexpected();
    // If the press destroys the widget, the QPointer turns null and the release is skipped. A null
    // place means the widget's centre to QTest.
    settle([target = QPointer(widget), place, button] {
        QTest::mousePress(target, button, {}, place);
        if (target)
            QTest::mouseRelease(target, button, {}, place);
    });
}

// An open popup menu comes first, then page tabs, then buttons, so a tab wins over a button of the
// same caption.
void Operator::click(const std::string& caption) {
    if (auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        return clickAt(popup, popup->actionGeometry(findBar(*popup, caption)).center());
    checkNothingUnexpected();
    for (QTabBar* tabs : form().findChildren<QTabBar*>())
        for (int index = 0; index < tabs->count(); ++index)
            if (reads(tabs->tabText(index), caption))
                return clickAt(tabs, tabs->tabRect(index).center());
    clickAt(required(findButton(form(), caption), caption), {});
}

// Walks the menus without showing them. For "Tools", "Error Logs", "Purge Log" it finds the first
// on the menu bar, the second in the first one's menu and the third in the second's, and triggers
// the last. Each menu gets its aboutToShow before it is searched, because a program may set up or
// enable its bars in answer to that signal.
void Operator::menu(const std::vector<std::string>& path) {
    checkNothingUnexpected();
    QAction* bar = nullptr;
    for (const std::string& caption : path) {
        if (bar)
            settle([menu = bar->menu()] { Q_EMIT menu->aboutToShow(); });
        bar = findBar(bar ? static_cast<QWidget&>(*bar->menu()) : *desktop_.menuBar(), caption);
    }
    settle([bar] { bar->trigger(); });
}

void Operator::clickBox(const std::string& source) {
    checkNothingUnexpected();
    QWidget* box = findBox(source);
    // A real click would drop a list down.
    if (qobject_cast<QComboBox*>(box))
        return run([this, box] { form().allowClick(box); });
    const auto* memo = qobject_cast<QPlainTextEdit*>(box);
    clickAt(memo ? memo->viewport() : box, {});
}

void Operator::rightClick(QWidget& widget, QPoint place) {
    clickAt(&widget, place, Qt::RightButton);
    // QTest's click brings no request for a menu, so one is sent after it. The widget is held by
    // reference and must outlive the click.
    settle([&widget, place] {
        QContextMenuEvent event(QContextMenuEvent::Mouse, place, widget.mapToGlobal(place));
        QApplication::sendEvent(&widget, &event);
    });
}

void Operator::rightClickBox(const std::string& source) {
    // The place is not null, so click and menu request fall on the same point; a null one would be
    // the centre to QTest but the corner in the request.
    rightClick(*findBox(source), {4, 4});
}

void Operator::fill(const std::string& source, const std::string& text) {
    clickBox(source);
    if (auto* list = qobject_cast<QComboBox*>(findBox(source))) {
        // Home makes the first entry current, so the index is the number of steps: the third entry
        // has index 2 and takes two Downs. A text that is not in the list throws before these keys
        // are sent.
        const int wanted = list->findText(qt(text));
        required(wanted < 0 ? nullptr : list, text);
        press("Home");
        for (int index = 0; index < wanted; ++index)
            press("Down");
    } else {
        press("Ctrl+A Backspace");
        type(text);
    }
    // The box may have been left already or a message may be waiting, and a Tab would then go
    // astray. The form is tested first, as activeSource throws without one.
    if (const forms::Form* active = desktop_.activeForm();
        active && interruption().empty() && activeSource() == source)
        press("Tab");
}

void Operator::clickRow(const std::string& cell) {
    const auto [list, place] = findRow(cell);
    clickAt(list, place);
}

void Operator::doubleClickRow(const std::string& cell) {
    checkNothingUnexpected();
    // The row is looked up as the capture is made, so a missing one throws in the test and not
    // inside the program's event loop.
    settle([row = findRow(cell)] { QTest::mouseDClick(row.first, Qt::LeftButton, {}, row.second); });
}

void Operator::rightClickRow(const std::string& cell) {
    const auto [list, place] = findRow(cell);
    rightClick(*list, place);
}

std::string Operator::shown(const std::string& source) const {
    const QWidget* box = findBox(source);
    if (const auto* list = qobject_cast<const QComboBox*>(box))
        return (list->currentIndex() < 0 ? list->placeholderText() : list->currentText()).toStdString();
    if (const auto* memo = qobject_cast<const QPlainTextEdit*>(box))
        return memo->toPlainText().toStdString();
    return required(qobject_cast<const QLineEdit*>(box), source)->displayText().toStdString();
}

std::string Operator::activeSource() const {
    const forms::Control* control = form().activeControl();
    return control ? control->source() : "";
}

bool Operator::isEnabled(const std::string& caption) const {
    return required(findButton(form(), caption), caption)->isEnabled();
}

std::vector<std::string> Operator::rows() const {
    // Read from the model, so rows that are scrolled out of sight are included.
    const QAbstractItemModel& model = *findList(form()).model();
    std::vector<std::string> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        rows.push_back(cells.join('|').toStdString());
    }
    return rows;
}

std::string Operator::message() const {
    return desktop_.messageWindow().text().toStdString();
}

std::string Operator::status() const {
    return desktop_.statusBar()->currentMessage().toStdString();
}

} // namespace support
