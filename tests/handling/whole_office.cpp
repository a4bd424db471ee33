/*
 * Supplies what is needed to walk through the whole program: it lists the live menu bars, opens
 * forms on a record as a caller would, and backs out of whatever is open. Dimming is refreshed
 * before the bars are listed and before each step out. openHidden() keeps the caller's workspace
 * in a member, because the form works on it after the call, and closeEverything() releases it once
 * the windows are gone.
 */
#include "handling/whole_office.hpp"

#include "office/office.hpp"
#include "platform/forms/form.hpp"
#include "platform/geo/services.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/framework/commands/error_log.hpp"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <fstream>

namespace support {
namespace {

// Goes down the menus depth first and stores a path for each bar at the end of a branch, such as
// System, Index Data Files. A dimmed submenu is skipped with everything below it.
void collectBars(const QWidget& menu, const std::vector<std::string>& above,
                 std::vector<std::vector<std::string>>& paths) {
    for (const QAction* bar : menu.actions()) {
        if (bar->isSeparator() || !bar->isEnabled())
            continue;
        std::vector<std::string> path = above;
        path.push_back(bar->text().remove('&').toStdString());
        if (bar->menu())
            collectBars(*bar->menu(), path, paths);
        else
            paths.push_back(path);
    }
}

} // namespace

WholeOfficeTest::WholeOfficeTest() {
    office::installUpdateFolders();
    std::string services = "[receiver]\n";
    // Every port from 1 to 99 is led to a path in the test's own folder, so that no device of the
    // machine is opened.
    for (int port = 1; port <= 99; ++port)
        services += "port" + std::to_string(port) + "=" + (folder.path() / "no_receiver").string() + "\n";
    writeFile(geo::servicesFile, services);
    clerk.expectAnything();
}

void WholeOfficeTest::updateDimming() {
    // Emitting the signal runs the handlers without showing the menu. The first entry of the menu
    // bar must have a menu, or this would follow a null pointer.
    clerk.run([this] { Q_EMIT application.desktop().menuBar()->actions().front()->menu()->aboutToShow(); });
}

std::vector<WholeOfficeTest::MenuPath> WholeOfficeTest::liveBars() {
    updateDimming();
    std::vector<MenuPath> paths;
    collectBars(*application.desktop().menuBar(), {}, paths);
    return paths;
}

std::vector<WholeOfficeTest::HiddenForm> WholeOfficeTest::hiddenForms() {
    return {
        {"testguard", "guard", "guard"}, {"viewmapd", "guard", "guard"}, {"vtroada", "rdmast", "rdmast"},
        {"signa", "sign", "sign2"},      {"adsign", "sign", "sign2"},    {"viewgoo2", "sign", "sign2"},
        {"raw3", "raw", "rawpop"},       {"getdate", "guard", "guard"},  {"getdate2", "guard", "guard"},
    };
}

void WholeOfficeTest::openHidden(const HiddenForm& form) {
    // This replaces the workspace of an earlier form, so that form has to be closed first.
    caller_.emplace(application.settings());
    caller_->declare("day", tables::Date(2020, 2, 29));
    application.settings().set("popfield1", "day");
    tables::Cursor& record = caller_->add(form.alias, shell::openTable(*caller_, form.table));
    record.setBuffered(true);
    // An empty table has no record to stand on, so a blank one is added for the form.
    if (record.eof())
        record.append({});
    clerk.run([this, program = form.program] { shell::Call{application, *caller_, "day"}.run(program); });
}

bool WholeOfficeTest::backOut() {
    updateDimming();
    const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box && box->button(QMessageBox::No)) {
        // To the question about closing without saving, Yes is the answer that discards the
        // changes; to any other, No declines.
        const bool asksToClose = box->text().contains("without saving");
        clerk.expectBox("", asksToClose ? "Yes" : "No");
    } else if (QApplication::activePopupWidget() || !clerk.interruption().empty()) {
        clerk.press("Esc");
    } else if (const forms::Form* form = application.desktop().activeForm()) {
        // Forms without a close box are left with Esc.
        clerk.press(form->traits.closeBox ? "Ctrl+F4" : "Esc");
    } else {
        return false;
    }
    // True means that something was tried, not that it worked; the caller limits the number of
    // tries.
    return true;
}

void WholeOfficeTest::closeEverything() {
    clerk.run([this] {
        // backOut() does not look for these separate windows, so they are closed here.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "omiform")
                window->close();
        // As a window manager would, or the hot keys of the menus stay dead.
        if (!QApplication::activeModalWidget())
            application.desktop().activateWindow();
    });
    // Gives up when something is still in front at the 101st try, for instance a form that refuses
    // to close.
    for (int tries = 0; backOut(); ++tries)
        if (tries == 100)
            throw std::runtime_error("There is no way out of \"" + clerk.form().windowTitle().toStdString() +
                                     "\" " + clerk.interruption());
    // Last, since an open form may still be using these tables.
    caller_.reset();
}

std::vector<std::string> WholeOfficeTest::loggedFailures() {
    std::vector<std::string> lines;
    // If there is no log file, the stream fails at once and the list stays empty.
    std::ifstream log(shell::errorLogFile);
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

} // namespace support
