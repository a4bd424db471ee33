#pragma once

#include <chrono>
#include <string>

namespace forms {

enum class Icon { None, Information, Question, Exclamation, Stop };

struct FileChoice {
    std::string title;
    std::string kind = "All files";
    std::string extensions; ///< as "dbf" or "jpg;gif"; empty for every file
    std::string proposed;   ///< the file or folder to start with
    std::string prompt;     ///< the label of the name box
    std::string button;
    bool mustExist = true;
};

/// The keys that programs type themselves.
enum class Key { F5, F6, F10, AltS };

/// All that a rule may say to the user or ask of them. It knows no widgets.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The transient message window, in its three forms.

    /// Waits for a key or a click, and consumes it. Returns the character typed, or 0.
    virtual char tell(const std::string& text) = 0;
    /// The same, but for no longer than `time`.
    virtual void tellFor(const std::string& text, std::chrono::milliseconds time) = 0;
    /// Does not wait. An empty text clears the window.
    virtual void mention(const std::string& text) = 0;

    /// To be called often during long work: lets the windows repaint, and takes no input. A text replaces
    /// that of the message window. Most calls return at once.
    virtual void progress(const std::string& text = {}) = 0;
    virtual void status(const std::string& text) = 0;

    /// Long work that Esc may stop between its steps, from `beginStoppable` to `endStoppable`. Meanwhile
    /// keys and clicks wait until the work is over, but for Esc, of which `stopAsked` tells: whether it has
    /// been pressed since the work began. The first Esc shows `onStop` at once, however long the step at
    /// hand still takes. No Esc is left over to answer what follows the work, so a single wait that nothing
    /// can stop is stoppable work too, without `onStop`. Without a keyboard, nothing stops the work.
    virtual void beginStoppable([[maybe_unused]] const std::string& onStop) {}
    virtual bool stopAsked() { return false; }
    virtual void endStoppable() {}
    /// Adds a line to the text on the main window's background.
    virtual void print(const std::string& line) = 0;
    virtual void clearPrinted() = 0;

    // Message boxes. An empty title stands for the application's.

    virtual void alert(const std::string& text, Icon icon = Icon::Exclamation,
                       const std::string& title = {}) = 0;
    /// Yes or No, with No as the default.
    virtual bool confirm(const std::string& text, Icon icon = Icon::Question,
                         const std::string& title = {}) = 0;

    // Choosers return a full path, or an empty text when they are cancelled.

    virtual std::string chooseFile(const FileChoice& choice) = 0;
    virtual std::string chooseFolder(const std::string& title, const std::string& proposed = {}) = 0;

    /// Puts a key into the queue; it arrives once the present action is over.
    virtual void typeKey(Key key) = 0;

    /// Opens a file in the program that the desktop keeps for its kind; false when it has none.
    virtual bool openDocument(const std::string& path) = 0;

    /// Writes to the error log without showing anything.
    virtual void log(const std::string& failure) = 0;
};

/// Stoppable work for as long as it lives.
class StoppableWork {
public:
    explicit StoppableWork(Prompts& prompts, const std::string& onStop = {}) : prompts_(prompts) {
        prompts_.beginStoppable(onStop);
    }
    ~StoppableWork() { prompts_.endStoppable(); }
    StoppableWork(const StoppableWork&) = delete;
    StoppableWork& operator=(const StoppableWork&) = delete;

    bool stopAsked() { return prompts_.stopAsked(); }

private:
    Prompts& prompts_;
};

} // namespace forms
