#pragma once

#include "platform/forms/desktop/desktop.hpp"
#include "support/operator/fiber.hpp"

#include <QEventLoop>
#include <QPointer>

namespace support {

/// Works the real windows as a clerk would. Every call returns when the program next waits for its user,
/// however many modal windows deep that is.
///
/// A message, a message box or a modal form must be expected before the operator goes on; anything else
/// throws, which fails the test and says what was on screen. Boxes are named by their source, as
/// "guard.unit".
class Operator {
public:
    explicit Operator(forms::Desktop& desktop);
    /// Fails the test when a message or message box is still waiting, and closes what is open.
    ~Operator();

    // Acting.

    /// Runs code as a user action would. Whatever may open a modal window or run an event loop goes here.
    void run(forms::Action action);
    /// A key, or several with blanks between: "F10", "Ctrl+S", "Down Down Enter".
    void press(const std::string& keys);
    void type(const std::string& text);
    /// A key pressed while the program is at work, from any thread. It comes as the keyboard's keys come:
    /// through the window system, which holds it back while the program takes no input.
    void pressMeanwhile(const std::string& key);
    /// The main window's close box clicked while the program is at work, from any thread, as the window
    /// system reports it.
    void closeMeanwhile();
    /// A button or page tab of the active form, or a bar of the menu that is down. Captions have no "&".
    void click(const std::string& caption);
    /// Through the menu bar: `menu({"Tools", "Error Logs", "Purge Log"})`.
    void menu(const std::vector<std::string>& path);
    void clickBox(const std::string& source);
    void rightClickBox(const std::string& source);
    /// Goes to the box, replaces its text or chooses from its list, and leaves it.
    void fill(const std::string& source, const std::string& text);
    /// On the row of the active form's list that has a cell with this text.
    void clickRow(const std::string& cell);
    void doubleClickRow(const std::string& cell);
    void rightClickRow(const std::string& cell);
    void rightClick(QWidget& widget, QPoint place = {});
    /// Lets the program run until the condition holds.
    void waitUntil(const std::function<bool()>& condition);

    // Expecting.

    /// The active form has this caption; "" for no form.
    void expectWindow(const std::string& caption);
    /// A waiting or timed message with exactly this text, which is then answered with a key.
    void expectMessage(const std::string& text, const std::string& key = "Space");
    /// A message box whose text contains this, which is then answered.
    void expectBox(const std::string& part, const std::string& answer = "OK");
    /// A file or folder chooser, in which this path is chosen; an empty one cancels it.
    void expectChooser(const std::string& path);
    /// The printer prompt, answered with Print as it stands; returns the file it prints to, empty for a
    /// printer.
    std::string expectPrinterPrompt();

    // Looking.

    forms::Form& form() const;
    /// The text of a box, by its source or, when it has none, its caption.
    std::string shown(const std::string& source) const;
    std::string activeSource() const;
    bool isEnabled(const std::string& caption) const;
    /// The rows of the list in view, with "|" between the cells.
    std::vector<std::string> rows() const;
    /// The boxes of the area that scrolls the box `source` that are seen only in part: under what stands over
    /// the area, as its headings may, or at its foot.
    std::vector<std::string> cutBoxes(const std::string& source) const;
    /// Whether the form's widget named `source` is seen whole.
    bool seesWhole(const std::string& source) const;
    /// Goes `boxes` boxes on from the active one by Tab, and as many back by Shift+Tab; `look` runs at the
    /// start, at the far end and back at the start.
    void tabThereAndBack(int boxes, const std::function<void()>& look);
    /// What the message window shows, waiting or not.
    std::string message() const;
    std::string status() const;
    /// The message, message box or dialog that waits for an answer, in words; empty for none.
    std::string interruption() const;
    void screenshot(const std::string& file);

    /// For a test that acts at random: nothing is unexpected any more.
    void expectAnything() { strict_ = false; }

private:
    void settle(forms::Action action = {});
    void tick();
    bool isIdle() const;
    void checkNothingUnexpected() const;
    void sendKey(QKeyCombination key, const QString& text);
    void menuKeyMenu();
    void clickAt(QWidget* widget, QPoint place, Qt::MouseButton button = Qt::LeftButton);
    QWidget* findBox(const std::string& source) const;
    std::pair<QWidget*, QPoint> findRow(const std::string& cell) const;

    forms::Desktop& desktop_;
    QEventLoop loop_;
    Fiber program_;
    forms::Action next_;
    int idleLevel_ = 0;
    int idleTicks_ = 0;
    bool strict_ = true;
    std::vector<QPointer<QWidget>> expected_;
};

} // namespace support
