#pragma once

#include "platform/tables/files/file_system.hpp"
#include "shell/framework/app_application.hpp"

namespace shell {

class Catalog;

/// The main program: starts up, and returns the exit code of the process when the user leaves.
int zivir9_app(const Catalog& catalog);

/// The steps before the event loop, and what they leave behind for the rest of the run.
class Startup {
public:
    explicit Startup(Application& application) : application_(application) {}

    /// Settings, lock, login, splash and menus. Returns the application object, ready for its event loop, or
    /// null once the user has been told why the program cannot start.
    app_application* run();

private:
    bool readSettings();
    /// Paints the main window and takes the one-instance lock; false when another run holds it.
    bool getmain();
    bool showApplication();

    Application& application_;
    std::unique_ptr<tables::File> chk; ///< the lock file, held until the process ends
    std::unique_ptr<app_application> goApp;
};

} // namespace shell
