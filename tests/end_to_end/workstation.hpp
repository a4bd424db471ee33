#pragma once

#include "end_to_end/process.hpp"
#include "support/files/folder.hpp"

#include <functional>
#include <list>
#include <string>

namespace end_to_end {

/// A fresh installation as the current folder, and an X screen with a window manager to run it on.
///
/// Whatever the clerk does here returns when the program has dealt with it and is idle. A wait that is in
/// vain throws, and says what it was for.
class Workstation {
public:
    Workstation();

    /// Starts a copy of the program, and waits until its first window has the keyboard.
    void start(const std::string& title);
    /// Starts it and cuts the splash window short.
    void startWork();
    /// Waits for the latest copy to end, and gives its exit code.
    int awaitExit();

    /// Keys as xdotool names them, with blanks between: "ctrl+n Tab F10".
    void press(const std::string& keys);
    /// A tab character is the Tab key.
    void type(const std::string& text);
    /// Walks to a bar of the program's own menus and runs it.
    void choose(const std::string& caption);
    /// Waits for a message box, presses Enter, and waits for the main window to have the keyboard again.
    void acknowledge();

    void awaitWindow(const std::string& title);
    void await(const std::string& what, const std::function<bool()>& happened);

    /// The file in which the stand-in for the desktop's document opener notes what it was given.
    static constexpr auto openedDocuments = "opened.txt";

private:
    void startScreen();
    void awaitIdle();
    std::optional<QStringList> slumber();
    QString xdotool(const QStringList& arguments) const;
    std::string activeTitle() const;

    support::TemporaryFolder folder_;
    QProcessEnvironment environment_;
    std::optional<Process> server_;
    std::optional<Process> windowManager_;
    std::list<Process> copies_;
    std::string lastInput_;
};

} // namespace end_to_end
