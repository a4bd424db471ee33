/*
 * Chooses a random input that suits whatever is in front and sends it through the operator. Each
 * act looks at the state afresh: a modal dialog comes first, then an open menu, then a waiting
 * message, the active form or the desktop. All choices draw on one seeded generator, so a draw
 * added or removed anywhere changes everything that a given seed does afterwards. An event filter
 * runs alongside and keeps certain boxes disabled.
 */
#include "handling/fidget.hpp"

#include "platform/forms/form.hpp"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace support {
namespace {

// Object names, compared exactly in eventFilter(). A new box that takes a path belongs here, or
// random words could send the program to another folder.
constexpr std::array pathBoxes{"mcfi1", "mcfbakdrv1", "pdffilename", "getfile1", "spics", "xlsfile.filename"};
// Repeats are weights: Tab fills three of the 15 places and so comes up once in five.
constexpr std::array movingKeys{"Tab", "Tab",  "Tab",   "Enter", "Enter", "Shift+Tab", "Down",  "Down",
                                "Up",  "Left", "Right", "Home",  "End",   "PgUp",      "PgDown"};
constexpr std::array recordKeys{"Ctrl+N", "Ctrl+E", "Ctrl+E", "Ctrl+S", "Ctrl+S", "Ctrl+B",
                                "F10",    "F10",    "F10",    "F10",    "F6"};
constexpr std::array otherKeys{"Esc",     "Space",    "Backspace", "Del",      "Ins",    "F2",
                               "F4",      "F5",       "F11",       "Ctrl+U",   "Ctrl+A", "Ctrl+C",
                               "Ctrl+X",  "Ctrl+V",   "Ctrl+Z",    "Ctrl+F",   "Ctrl+G", "Ctrl+L",
                               "Ctrl+F1", "Ctrl+F4",  "Ctrl+T",    "Ctrl+Y",   "Ctrl+W", "Ctrl+Tab",
                               "Alt+End", "Alt+Home", "Alt+Down",  "Shift+End"};
// Chosen to strain the fields: blank, negative, decimal and overlong numbers, quotes, markup
// characters and letters outside ASCII.
constexpr std::array words{"0", "1", "7",  "-5", "12.5", "99999999999", "02292020", "13459999", "Y",
                           "N", "a", "ZZ", " ",  "'\"]", "é€Ж",         "CR 12",    "Mill Rd",  "&<*"};

} // namespace

Fidget::Fidget(Operator& clerk, forms::Desktop& desktop, unsigned seed)
    : clerk_(clerk), desktop_(desktop), random_(seed) {
    // On the application object the filter also sees widgets that are created later. Qt drops it
    // when this object is destroyed.
    qApp->installEventFilter(this);
}

bool Fidget::eventFilter(QObject* receiver, QEvent* event) {
    // Polish comes before a widget is first shown, EnabledChange whenever the program enables it
    // again. Disabling sends one more EnabledChange, but that finds the box already disabled, so
    // the recursion ends there.
    if ((event->type() == QEvent::Polish || event->type() == QEvent::EnabledChange) &&
        std::ranges::count(pathBoxes, receiver->objectName()) > 0)
        static_cast<QWidget*>(receiver)->setEnabled(false);
    // The event still has to reach its receiver.
    return false;
}

void Fidget::act() {
    // A passing message comes and goes by the clock, and must not decide what there is to click.
    if (clerk_.interruption().empty() && !clerk_.message().empty())
        clerk_.run([this] { desktop_.mention({}); });

    // The order follows who holds the input: a modal dialog blocks all other windows, and an open
    // menu takes the keys. Further down, one act in 60 resizes the desktop to between 500 by 300
    // and 1399 by 799. A waiting message is answered three times in four, and otherwise the act
    // goes on as if it were not there.
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
        answerDialog(*dialog);
    else if (QWidget* popup = QApplication::activePopupWidget())
        workMenu(*popup);
    else if (oneIn(60))
        clerk_.run([this, size = QSize{500 + below(900), 300 + below(500)}] { desktop_.resize(size); });
    else if (!clerk_.interruption().empty() && !oneIn(4))
        oneIn(2) ? clerk_.type("Y") : press("Space");
    else if (forms::Form* form = desktop_.activeForm(); form && !oneIn(25))
        workForm(*form);
    else
        oneIn(2) ? clickAny<QAbstractButton>(desktop_) : clickAny<QWidget>(desktop_);
}

void Fidget::answerDialog(QDialog& dialog) {
    // Both special kinds are dialogs too, so they are tested before the general case, which
    // rejects whatever is left.
    if (const auto* chooser = qobject_cast<QFileDialog*>(&dialog))
        answerChooser(*chooser);
    else if (qobject_cast<QMessageBox*>(&dialog))
        clickAny<QAbstractButton>(dialog);
    else
        clerk_.run([&dialog] { dialog.reject(); });
}

void Fidget::answerChooser(const QFileDialog& chooser) {
    // These are meant for opening only. Saving always uses the name "written", and a folder
    // chooser always gets DATA.
    constexpr std::array files{"DATA/guard.dbf", "DATA/town.dbf", "DATA/rdmast.dbf", "control.mem"};
    const char* name = chooser.acceptMode() == QFileDialog::AcceptSave ? "written"
                       : chooser.fileMode() == QFileDialog::Directory  ? "DATA"
                                                                       : anyOf(files);
    // No folder at all would make the root of the drive the Data Location.
    const bool cancels = chooser.fileMode() != QFileDialog::Directory && oneIn(4);
    clerk_.expectChooser(cancels ? "" : std::filesystem::absolute(name).string());
}

void Fidget::workMenu(QWidget& popup) {
    if (oneIn(2))
        click(popup, Qt::LeftButton, 1);
    else
        press(anyOf(std::array{"Down", "Down", "Up", "Right", "Enter", "Enter", "Esc"}));
}

void Fidget::workForm(forms::Form& form) {
    // The limits are running totals of percentages. A throw of 60 is past 54 but below 68, so it
    // types a word, which happens in 14 acts of 100. Changing one limit also changes the share of
    // the branch after it.
    const int dice = below(100);
    if (dice < 25)
        press(anyOf(movingKeys));
    else if (dice < 43)
        press(anyOf(recordKeys));
    else if (dice < 51)
        press(anyOf(otherKeys));
    else if (dice < 54)
        press(std::string("Alt+") + char('A' + below(26)));
    else if (dice < 68)
        typeWord();
    else if (dice < 78)
        clickAny<QAbstractButton>(form);
    else if (dice < 87)
        clickAny<QLineEdit>(form, oneIn(5) ? Qt::RightButton : Qt::LeftButton);
    else if (dice < 90)
        clickAny<QTabBar>(form);
    else if (dice < 96)
        clickAny<QTableView>(form, oneIn(4) ? Qt::RightButton : Qt::LeftButton, oneIn(2) ? 2 : 1);
    else
        clickAny<QWidget>(*form.parentWidget(), Qt::LeftButton, 1 + below(2));
}

void Fidget::press(const std::string& key) {
    ++inputs_;
    clerk_.press(key);
}

void Fidget::typeWord() {
    // The word becomes a QString first, so that a letter such as € is typed as one character and
    // not as its three UTF-8 bytes. Each character counts as an input.
    for (const QChar character : QString(anyOf(words))) {
        // The rest of a word must not go to a chooser or a printer dialog.
        if (QApplication::activeModalWidget())
            return;
        ++inputs_;
        clerk_.type(QString(character).toStdString());
    }
}

template <class Widget>
void Fidget::clickAny(const QWidget& parent, Qt::MouseButton button, int times) {
    QList<Widget*> widgets = parent.findChildren<Widget*>();
    // Widgets that are disabled, hidden or scrolled out of view are dropped, since findChildren()
    // returns those as well. If nothing is left, a key is pressed instead, so that the act is not
    // lost.
    widgets.removeIf([](const QWidget* one) { return !one->isEnabled() || one->visibleRegion().isEmpty(); });
    if (widgets.isEmpty())
        press(anyOf(movingKeys));
    else
        click(*anyOf(widgets), button, times);
}

// Through the window, so that the click lands on whatever lies on top, and a second one may meet what the
// first has opened.
void Fidget::click(const QWidget& widget, Qt::MouseButton button, int times) {
    // Uniting with one pixel keeps width and height at 1 or more; an empty region would make
    // below() divide by zero.
    const QRect seen = widget.visibleRegion().boundingRect().united({0, 0, 1, 1});
    // The braces fix the order of the two draws, which keeps a seed repeatable; parentheses would
    // leave it to the compiler.
    const QPoint within = seen.topLeft() + QPoint{below(seen.width()), below(seen.height())};
    const QPoint place = widget.mapTo(widget.window(), within);
    // The first press or release may destroy the window. The pointer then turns null, and the
    // remaining events go to the desktop.
    const QPointer window = widget.window()->windowHandle();
    ++inputs_;
    // Every click is two events. For a double click the count runs 4, 3, 2, 1, so even numbers
    // press and odd ones release, and the last is always a release.
    for (int left = 2 * times; left > 0; --left) {
        // Without a delay of its own, a release lets the time for a double click run out.
        const int delay = left == 1 ? -1 : 1;
        const auto action = left % 2 == 0 ? QTest::MousePress : QTest::MouseRelease;
        clerk_.run([=, this] {
            QTest::mouseEvent(action, window ? window.data() : desktop_.windowHandle(), button, {}, place,
                              delay);
        });
    }
}

} // namespace support
