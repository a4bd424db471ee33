#pragma once

#include "platform/forms/layout.hpp"
#include "platform/forms/prompts.hpp"

#include <QElapsedTimer>
#include <QMainWindow>

#include <deque>
#include <memory>
#include <optional>

class QDialog;
class QEventLoop;
class QKeyEvent;
class QLabel;
class QSettings;

namespace forms {

class Form;
class FormArea;
class LastingLine;
class MessageWindow;

/// Opens a file in the program that the desktop keeps for its kind; false when there is none.
bool openInDesktopProgram(const std::string& path);

/// The main window: it holds the forms, routes every key and click to them, and speaks for the rules.
class Desktop : public QMainWindow, public Prompts {
public:
    Desktop();
    ~Desktop() override;

    // Forms.

    /// Opens a modeless form, which is deleted once it is released.
    Form& open(std::unique_ptr<Form> form);
    /// Opens a modal form and waits until it is released. The forms behind it take no input meanwhile.
    void runModal(Form& form);
    /// For `Form::release`.
    void remove(Form& form);
    Form* activeForm() const;
    bool hasModalForm() const;
    /// Asks each form to close; false as soon as one stays.
    bool closeAllForms();
    /// Where the forms lie, with the background and the window commands.
    FormArea& area() const { return *area_; }
    /// Window layouts, favourites and options, kept between runs in the current folder.
    QSettings& preferences() const { return *preferences_; }

    // Failures.

    /// The one place where exceptions end: every user action enters through here. A failure is logged and
    /// shown, and the program goes on; the result says whether the action ran to its end.
    bool guarded(const Action& action);

    // Keys.

    /// A key that acts the same in every form, whatever is waiting.
    void bindKey(QKeyCombination key, Action action);
    void typeKey(QKeyCombination key, const QString& text = {});
    /// Whether nothing is at work, and the next thing to happen is up to the user. `idleLevel` is the depth
    /// of event loops at which the program idles.
    bool awaitsUser(int idleLevel) const;
    /// Whether work is under way that holds keys and clicks back until it is over, in a dialog too.
    bool isWorking() const { return holdsKeysBack(); }
    /// Waits for a key or a click, which is consumed, but no longer than `time` if one is given.
    char waitForKey(std::chrono::milliseconds time = {});
    const MessageWindow& messageWindow() const { return *message_; }
    /// Puts `text` on the message line at the foot of the window, which no key takes away, until the next
    /// message: for what comes late, while the user may be typing.
    void sayLasting(const std::string& text);
    /// What the message line holds; empty once the next message was shown.
    QString lastingText() const;

    // What the shell hears of.

    std::function<void(const std::string& failure)> onFailure;
    /// Words a failure for the user, where its own text is not enough.
    std::function<std::string(const std::exception&)> explain = &std::exception::what;
    Action onActiveFormChanged;
    /// Every key that the user types, before it acts.
    std::function<void(const QKeyEvent&)> onKeyTyped;
    /// The main window's close box.
    Action onCloseRequested;
    /// How `openDocument` opens a file.
    std::function<bool(const std::string& path)> openInDesktop = &openInDesktopProgram;

    // Prompts.

    char tell(const std::string& text) override;
    void tellFor(const std::string& text, std::chrono::milliseconds time) override;
    void mention(const std::string& text) override;
    void progress(const std::string& text = {}) override;
    void status(const std::string& text) override;
    void beginStoppable(const std::string& onStop) override;
    bool stopAsked() override;
    void endStoppable() override;
    void print(const std::string& line) override;
    void clearPrinted() override;
    void alert(const std::string& text, Icon icon = Icon::Exclamation,
               const std::string& title = {}) override;
    bool confirm(const std::string& text, Icon icon = Icon::Question, const std::string& title = {}) override;
    std::string chooseFile(const FileChoice& choice) override;
    std::string chooseFolder(const std::string& title, const std::string& proposed = {}) override;
    void typeKey(Key key) override;
    bool openDocument(const std::string& path) override;
    void log(const std::string& failure) override;

    enum class Unsaved { Save, Discard, Stay };
    /// Asks what is to become of a form's changes before it closes.
    Unsaved askAboutUnsaved(const Form& form);
    /// Runs one of the toolkit's dialogs, and gives the keyboard back to the active form afterwards.
    int runDialog(QDialog& dialog);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    /// An event loop that runs until a modal form is released or, without a form, until a key comes.
    struct Wait {
        const Form* form = nullptr;
        QEventLoop* loop = nullptr;
        int level = 0;
        bool over = false;
        char key = 0;
    };
    struct QueuedKey {
        QKeyCombination key;
        QString text;
        bool early = false; ///< typed while work waited, so before a message or form that follows it
    };

    void wait(Wait& wait, std::chrono::milliseconds time = {});
    void endWait(Wait& wait);
    bool waitsForKey() const;
    bool holdsKeysBack() const;
    void showForm(Form& form, bool modal);
    void activeFormChanged();
    void repaintNow();
    /// Clears the message line: a new message follows.
    void endLasting();

    /// As a right click on the focused widget would, but at the widget.
    void openShortcutMenu();
    bool claimsKey(const QKeyEvent& event) const;
    bool routeKey(const QKeyEvent& event);
    bool routeClick(QWidget* target);
    void deliverQueuedKey();

    FormArea* area_;
    MessageWindow* message_;
    LastingLine* lasting_;
    QSettings* preferences_;
    std::vector<Wait*> waits_;
    std::vector<std::pair<QKeyCombination, Action>> bindings_;
    std::deque<QueuedKey> queue_;
    QElapsedTimer sinceRepaint_;
    bool busy_ = false;
    /// While stoppable work runs: the number of waits when it began, and of keys already in the queue.
    std::optional<std::pair<std::size_t, std::size_t>> stoppable_;
    /// What the first Esc of the work shows; emptied once it is shown.
    QString onStop_;
};

} // namespace forms
