/*
 * Gives dialogs their heading, size and Esc key, and makes buttons that note the chosen action in
 * `prtwhere`.
 */
#include "shell/forms/rptform.hpp"

namespace shell {

rptform::rptform(const Call& caller, const std::string& caption, const std::string& heading, Tables tables)
    : AppForm(caller, caption, tables) {
    setHeading(heading);
    sizeByMarker();
    escapeCancels();
}

forms::Button rptform::actionButton(const std::string& caption, const std::string& action) {
    // `prtwhere` is set first, because `cmdopts` takes its action from there; Exit skips `cmdopts`
    // altogether.
    return forms::button(caption, [this, action] {
        prtwhere = action;
        cmdopts();
    });
}

forms::Button rptform::exitButton(const std::string& caption) {
    const auto exit = [this] {
        prtwhere = "Exit";
        release();
    };
    return forms::button(caption, exit).cancels();
}

} // namespace shell
