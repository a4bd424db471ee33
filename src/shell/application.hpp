#pragma once

#include "shell/call.hpp"

#include <map>
#include <memory>

namespace forms {
class Desktop;
}

namespace reports {
struct PrintSettings;
}

namespace shell {

class Catalog;

/// What lasts for the whole run: the settings, the main window and the catalog.
class Application {
public:
    explicit Application(const Catalog& catalog);
    ~Application();

    /// The "cf" settings, and the few variables that all forms share, such as `popfield1` and `workwo`.
    tables::Variables& settings() { return settings_; }
    forms::Desktop& desktop() const { return *desktop_; }
    const Catalog& catalog() const { return catalog_; }
    /// The printer of the run, with its paper, sides and colour, as Print Setup or the last printer prompt
    /// left them. Pages and copies are each report's own.
    reports::PrintSettings& printSettings() { return *printSettings_; }

    /// Runs a program of the catalog as a menu bar does: for no form, and with no table open.
    void run(std::string_view program);

    /// Tells the clerk what the table engine has found amiss in a table that a form, picker, report or
    /// utility opens, and what mends it: once per table and run for the same findings, and nothing for a
    /// sound table. A table mended and then found amiss otherwise in the same run is told again.
    void tellFindings(const tables::Cursor& table);

private:
    const Catalog& catalog_;
    tables::Variables settings_;
    tables::Workspace workspace_{settings_};
    std::unique_ptr<reports::PrintSettings> printSettings_;
    std::unique_ptr<forms::Desktop> desktop_;
    std::map<tables::Path, std::string> toldOfFindings_; ///< by table, what it was told
};

} // namespace shell
