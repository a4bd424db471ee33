#pragma once

#include "shell/application.hpp"
#include "shell/framework/menu_bar.hpp"

#include <QEventLoop>

namespace shell {

class Macros;
class TextSearch;

/// The application object: the menus, toolbars, favourites, macros and error log, and the event loop.
class app_application {
public:
    explicit app_application(Application& application);
    ~app_application();

    /// Installs the main menu, the Go menu, the toolbars and the favourites.
    void show();
    /// Runs the event loop until the user leaves.
    void readEvents();

private:
    /// Ends the event loop, unless a form with unsaved changes is to stay open.
    void release();
    void applyOptions();
    forms::Action runs(const std::string& program);
    /// Runs one of the framework's own dialogs or commands.
    forms::Action runs(void (*command)(const Call&));

    // The menus, in menus.cpp.
    Bars zivir9_main();
    Bar zivir9_go();
    Bar filePad();
    Bar editPad();
    Bar toolsPad();
    Bar windowPad();
    Bar favoritesPad();
    Bar helpPad();

    Application& application_;
    forms::Desktop& desktop_;
    tables::Workspace workspace_;
    const Call call_;
    MenuBar menus_;
    std::unique_ptr<Macros> macros_;
    std::unique_ptr<TextSearch> search_;
    std::string located_; ///< what Go > Locate looked for last
    QToolBar* app_standardtoolbar = nullptr;
    QToolBar* app_navtoolbar = nullptr;
    QEventLoop loop_;
};

} // namespace shell
