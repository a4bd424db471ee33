#include "shell/framework/commands/options.hpp"

#include "shell/framework/dialog.hpp"

#include <QSettings>

namespace shell {
namespace {

constexpr auto standardKey = "options/standardToolbar";
constexpr auto navigationKey = "options/navigationToolbar";
constexpr auto quickStartKey = "options/quickStart";

} // namespace

Options::Options(const QSettings& preferences)
    : standardToolBar(preferences.value(standardKey, true).toBool()),
      navigationToolBar(preferences.value(navigationKey, true).toBool()),
      quickStart(preferences.value(quickStartKey, false).toBool()) {}

void chooseOptions(const Call& call) {
    using namespace forms;
    QSettings& preferences = call.application.desktop().preferences();
    Options options(preferences);
    Dialog app_options(call, "Options");
    const Item body =
        column(group("Toolbars", app_options.check("Show the &standard toolbar", options.standardToolBar),
                     app_options.check("Show the &navigation toolbar", options.navigationToolBar)),
               group("Start-up",
                     app_options.check("Show &Quick Start when the program starts", options.quickStart)));
    if (!app_options.ask(body))
        return;
    preferences.setValue(standardKey, options.standardToolBar);
    preferences.setValue(navigationKey, options.navigationToolBar);
    preferences.setValue(quickStartKey, options.quickStart);
}

} // namespace shell
