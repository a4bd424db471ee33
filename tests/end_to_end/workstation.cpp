#include "end_to_end/workstation.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "shell/framework/identity.hpp"
#include "shell/framework/own_pads.hpp"
#include "support/documents/documents.hpp"

#include <QDeadlineTimer>
#include <QDir>

#include <thread>

using forms::qt;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace end_to_end {
namespace {

constexpr auto patience = 90s;

/// Nothing of the desktop that the tests are run from gets through.
QProcessEnvironment isolatedEnvironment() {
    QProcessEnvironment environment;
    const QProcessEnvironment ours = QProcessEnvironment::systemEnvironment();
    for (const QString& name : ours.keys())
        if (name.startsWith("SSL_") || name.endsWith("SAN_OPTIONS"))
            environment.insert(name, ours.value(name));
    for (const char* name : {"HOME", "TMPDIR", "XDG_RUNTIME_DIR"})
        environment.insert(name, QDir::current().filePath("home"));
    environment.insert("PATH", QDir::current().filePath("home") + ':' + ours.value("PATH"));
    environment.insert("LANG", "C.UTF-8");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    return environment;
}

void makeHome() {
    fs::create_directory("home");
    fs::permissions("home", fs::perms::owner_all);
    support::writeFile("home/xdg-open",
                       std::string("#!/bin/sh\necho \"$1\" >>") + Workstation::openedDocuments);
    fs::permissions("home/xdg-open", fs::perms::owner_all);
    // The desktop has a program for every kind of document.
    support::writeFile("home/xdg-mime", "#!/bin/sh\necho documents.desktop\n");
    fs::permissions("home/xdg-mime", fs::perms::owner_all);
}

} // namespace

Workstation::Workstation() : environment_(isolatedEnvironment()) {
    support::outputOf(INSTALL_OFFICE, {"."});
    makeHome();
    startScreen();
}

void Workstation::startScreen() {
    // On a busy machine a key may stay down for long, and must not repeat.
    server_.emplace(
        "Xvfb",
        QString("-displayfd 1 -screen 0 1366x768x24 -nolisten tcp -noreset -r -ardelay 60000").split(' '),
        environment_);
    await("the X server", [this] { return server_->output().endsWith('\n'); });
    environment_.insert("DISPLAY", ':' + server_->output().trimmed());

    windowManager_.emplace("openbox", QStringList{"--sm-disable", "--startup", "echo ready"}, environment_);
    await("the window manager", [this] { return windowManager_->output().contains("ready"); });
    awaitIdle();
}

void Workstation::start(const std::string& title) {
    lastInput_ = "the start";
    copies_.emplace_back(PROGRAM, QStringList(), environment_);
    awaitWindow(title);
}

void Workstation::startWork() {
    start(shell::identity::caption);
    press("Escape");
}

int Workstation::awaitExit() {
    await("the program to end", [this] { return copies_.back().exitCode().has_value(); });
    const int code = copies_.back().exitCode().value_or(-1);
    copies_.pop_back();
    awaitIdle();
    return code;
}

void Workstation::press(const std::string& keys) {
    for (const QString& key : qt(keys).split(' ')) {
        lastInput_ = key.toStdString() + " of \"" + keys + '"';
        xdotool({"key", "--delay", "0", key});
        awaitIdle();
    }
}

void Workstation::type(const std::string& text) {
    lastInput_ = "typing \"" + text + '"';
    xdotool({"type", "--delay", "0", qt(text)});
    awaitIdle();
}

void Workstation::choose(const std::string& caption) {
    for (const shell::OwnPad& pad : shell::ownPads()) {
        std::string keys = "alt+" + qt(pad.caption).section('&', 1).left(1).toLower().toStdString();
        for (const shell::OwnBar& bar : pad.bars) {
            if (bar.caption == caption)
                return press(keys + " Return");
            keys += " Down";
        }
    }
    throw std::runtime_error("No menu has the bar " + caption);
}

void Workstation::acknowledge() {
    // A message box has the main window's title, but not its size.
    const auto mainWindowIsActive = [this] {
        return xdotool({"getactivewindow", "getwindowgeometry", "--shell"}).contains("WIDTH=1366");
    };
    await("a message box", [&] { return !activeTitle().empty() && !mainWindowIsActive(); });
    awaitIdle();
    press("Return");
    await("the message box to close", mainWindowIsActive);
    awaitIdle();
}

void Workstation::awaitWindow(const std::string& title) {
    await("the window \"" + title + '"', [&] { return activeTitle() == title; });
    awaitIdle();
}

void Workstation::await(const std::string& what, const std::function<bool()>& happened) {
    const QDeadlineTimer deadline(patience);
    bool done = happened();
    for (; !done && !deadline.hasExpired(); done = happened())
        std::this_thread::sleep_for(5ms);
    if (done)
        return;
    const std::string log = fs::exists(shell::errorLogFile) ? support::readFile(shell::errorLogFile) : "";
    throw std::runtime_error("Waited in vain for " + what + " after " + lastInput_ +
                             ". The active window is \"" + activeTitle() + "\".\n" + log);
}

// A message makes its receiver runnable as it is sent. So when the program, the server and the window manager
// are all found asleep twice, and none has run in between, nothing is under way among them, however busy the
// machine is. What the program awaits from elsewhere, as a web service's answer, needs a wait of its own.
void Workstation::awaitIdle() {
    await("the program to be idle", [this] {
        const std::optional<QStringList> first = slumber();
        return first && first == slumber();
    });
}

std::optional<QStringList> Workstation::slumber() {
    std::vector<Process*> everyone{&*server_, &*windowManager_};
    for (Process& copy : copies_)
        everyone.push_back(&copy);

    QStringList turns;
    for (Process* process : everyone) {
        if (process->exitCode())
            continue;
        const std::optional<QStringList> own = process->slumber();
        if (!own)
            return std::nullopt;
        turns << *own;
    }
    return turns;
}

// It complains when no window is active, which is an answer like any other here.
QString Workstation::xdotool(const QStringList& arguments) const {
    QProcess process;
    process.setProcessEnvironment(environment_);
    process.start("xdotool", arguments);
    if (!process.waitForFinished(int(std::chrono::milliseconds(patience).count())))
        throw std::runtime_error("xdotool did not get through " + arguments.join(' ').toStdString());
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

std::string Workstation::activeTitle() const {
    return xdotool({"getactivewindow", "getwindowname"}).toStdString();
}

} // namespace end_to_end
