#pragma once

#include <string>
#include <vector>

// The module's own part of the main menu, and the programs of the catalog that menus run.
namespace shell {

/// What a bar opens. Forms and reports are the documents that New, Open, Quick Start and Favorites offer.
enum class Opens { Form, Report, Tool };

struct OwnBar {
    std::string caption;
    std::string program;
    Opens opens = Opens::Tool;
};

struct OwnPad {
    std::string caption;
    std::vector<OwnBar> bars;
};

std::vector<OwnPad> ownPads();

// Behind the three printing bars of the File menu. The first prints the table of the active form.
inline constexpr auto printProgram = "print_table";
inline constexpr auto reportDialogProgram = "app_reportpicker";
inline constexpr auto printSetupProgram = "print_setup";

/// Every name that a menu looks up in the catalog.
std::vector<std::string> menuPrograms();

} // namespace shell
