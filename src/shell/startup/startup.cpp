/*
 * Takes the program from process start to its event loop. zivir9_app makes the Application and a
 * Startup, whose run goes through settings, exit key, lock, maximised window, login and splash in
 * that order. A step that fails returns false, and run then returns null, which becomes
 * EXIT_FAILURE. Startup owns the lock file and the app_application, so it must live until
 * readEvents returns.
 */
#include "shell/startup/startup.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/error.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/settings.hpp"
#include "shell/framework/icons.hpp"
#include "shell/framework/identity.hpp"
#include "shell/startup/login.hpp"
#include "shell/startup/splash.hpp"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QSettings>

#include <cstdlib>

using forms::Icon;

namespace shell {
namespace {

/// The exit key's program. It asks nothing, and what the forms have not saved is not written.
[[noreturn]] void endprg(forms::Desktop& desktop) {
    // _Exit runs no destructors or exit handlers, so the preferences have to be written out before
    // it.
    desktop.preferences().sync();
    std::_Exit(EXIT_SUCCESS);
}

void paintMainWindow(forms::Desktop& desktop) {
    const std::string picture = QDir::temp().filePath("TBV.bmp").toStdString();
    // The marker comes first: with it the title changes and the picture is not even looked for.
    if (markerExists({}, "nopic")) {
        desktop.setWindowTitle(identity::company);
    } else if (tables::fileExists(picture)) {
        const QPixmap imgFrontpic(forms::qt(tables::pathText(tables::resolvePath(picture))));
        desktop.area().setPicture(imgFrontpic);
    }
}

} // namespace

int zivir9_app(const Catalog& catalog) {
    QApplication::setApplicationName(identity::caption);
    QApplication::setWindowIcon(applicationIcon());
    Application application(catalog);
    // Declared after `application` and so destroyed before it, because Startup keeps a reference
    // to it.
    Startup startup(application);
    app_application* goApp = nullptr;
    // goApp stays null unless run returns an application, so one test below covers each way of not
    // starting.
    application.desktop().guarded([&] { goApp = startup.run(); });
    if (!goApp)
        return EXIT_FAILURE;
    goApp->readEvents();
    return EXIT_SUCCESS;
}

app_application* Startup::run() {
    forms::Desktop& desktop = application_.desktop();
    desktop.setWindowTitle(identity::caption);
    if (!readSettings())
        return nullptr;
    desktop.bindKey(Qt::ALT | Qt::Key_F1, [&desktop] { endprg(desktop); });
    // Set after the settings are restored, so that a stored value cannot replace it; getmain
    // begins the lock file's name with it.
    application_.settings().set("tbvmodule", "GUARD");
    if (!getmain())
        return nullptr;
    desktop.resize(desktop.screen()->availableSize() * 0.9); // for when it is restored
    desktop.showMaximized();
    return logIn(application_) && showApplication() ? goApp.get() : nullptr;
}

bool Startup::readSettings() {
    try {
        restoreSettings(application_.settings());
        return true;
    } catch (const tables::Error& failure) {
        const std::string folder = QDir::toNativeSeparators(QDir::currentPath()).toStdString();
        application_.desktop().alert(
            "The settings file " + std::string(settingsFile) + " in " + folder + " cannot be read.\n" +
                failure.what() +
                "\n\nStart the program in the folder where it is installed, or put the file back from a backup.",
            Icon::Stop);
        return false;
    }
}

bool Startup::getmain() {
    paintMainWindow(application_.desktop());

    const std::string name = application_.settings().get("tbvmodule").text() + machineAndUser() + ".dbf";
    const auto access = tables::fileExists(name) ? tables::Access::Update : tables::Access::Create;
    try {
        // The exclusive open is the lock: while one run holds chk, another that comes to the same
        // file name gets InUse.
        if (!chk)
            chk =
                tables::orSystem(nullptr).open(tables::resolvePath(name), access, tables::Sharing::Exclusive);
    } catch (const tables::InUse&) {
        application_.desktop().alert("Application is already running", Icon::Stop, "Title");
        return false;
    } catch (const tables::Error&) {
        // A folder that takes no lock file is no reason to keep the user out.
    }
    return true;
}

bool Startup::showApplication() {
    forms::Desktop& desktop = application_.desktop();
    if (goApp) {
        desktop.alert("Application already running.", Icon::Exclamation, identity::caption);
        desktop.raise();
        return false;
    }
    // The splash is up while the application object is made, so that time counts towards the three
    // seconds finish waits for.
    app_splash splash(desktop);
    goApp = std::make_unique<app_application>(application_);
    splash.finish();
    if (desktop.guarded([this] { goApp->show(); }))
        return true;
    desktop.alert("Application cannot run.", Icon::Stop, identity::caption);
    // The object is of no use once it failed to show; the false below makes run return null.
    goApp.reset();
    return false;
}

} // namespace shell
