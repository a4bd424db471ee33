/*
 * Builds the main window's menus and toolbars, links the desktop's events to them and runs the
 * event loop. show() has to come before readEvents(), which blocks until release() quits the loop.
 * The menu actions capture this object, so they are valid only while it lives.
 */
#include "shell/framework/app_application.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "shell/framework/commands/documents.hpp"
#include "shell/framework/commands/editing.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "shell/framework/commands/macros.hpp"
#include "shell/framework/commands/options.hpp"

#include <QTimer>
#include <QToolBar>

namespace shell {

app_application::app_application(Application& application)
    : application_(application), desktop_(application.desktop()),
      workspace_(application.settings()), call_{application, workspace_}, menus_(desktop_),
      macros_(std::make_unique<Macros>(call_)), search_(std::make_unique<TextSearch>(call_)) {
    desktop_.onFailure = [this](const std::string& failure) { logFailure(desktop_, failure); };
}

// The handlers capture this object, while the desktop is only referenced and belongs to the
// application. Clearing them keeps the desktop from calling into a destroyed object.
app_application::~app_application() {
    desktop_.onFailure = {};
    desktop_.onActiveFormChanged = {};
    desktop_.onCloseRequested = {};
}

void app_application::show() {
    for (const Bar& pad : zivir9_main())
        menus_.addPad(pad);
    menus_.addPad(zivir9_go(), windowPad().caption);
    macros_->install();

    using enum Glyph;
    app_standardtoolbar = menus_.addToolBar(
        "Standard", {New, Open, Save, Revert, None, Print, Reports, None, Cut, Copy, Paste});
    app_navtoolbar = menus_.addToolBar(
        "Navigation", {None, Top, Previous, Next, Bottom, None, GoTo, Locate, Ascending, Descending, Filter});
    // Needs both toolbars, since it uses their pointers, which are null until the lines above have
    // run.
    applyOptions();

    desktop_.onActiveFormChanged = [this] { menus_.updateDimming(); };
    desktop_.onCloseRequested = [this] { release(); };
    // A zero delay puts the quick start off until the event loop runs, after show() has returned.
    // With menus_ as the context, the call is dropped if the menus are destroyed first.
    if (Options(desktop_.preferences()).quickStart)
        QTimer::singleShot(0, &menus_, [this] { desktop_.guarded(runs(quickStart)); });
}

void app_application::readEvents() {
    loop_.exec();
}

void app_application::release() {
    // When a form refuses to close, the loop simply runs on.
    if (desktop_.closeAllForms())
        loop_.quit();
}

void app_application::applyOptions() {
    const Options options(desktop_.preferences());
    app_standardtoolbar->setVisible(options.standardToolBar);
    app_navtoolbar->setVisible(options.navigationToolBar);
}

forms::Action app_application::runs(const std::string& program) {
    // The name is captured by value, because the action runs long after the caller's string may be
    // gone.
    return [this, program] { application_.run(program); };
}

forms::Action app_application::runs(void (*command)(const Call&)) {
    return [this, command] { command(call_); };
}

} // namespace shell
