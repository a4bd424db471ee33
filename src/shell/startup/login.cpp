#include "shell/startup/login.hpp"

#include "platform/tables/text.hpp"
#include "shell/forms/rptform.hpp"

#include <optional>

namespace shell {
namespace {

constexpr int tries = 3;

std::string folded(const std::string& text) {
    return tables::upper(tables::trim(text));
}

/// The login dialog; it closes after one entry. Without a stored password no entry is right.
class password : public rptform {
public:
    password(const Call& call, const std::optional<std::string>& XXPWENTER)
        : rptform(call, "Please Enter Password", "Please Enter password to Begin Program") {
        traits.closeBox = false;
        traits.maximiseBox = false;
        traits.alwaysOnTop = true;
        workspace().declare("okpass", std::string(11, ' '));
        setBody(forms::box("okpass", "Password", forms::anyText(10)).secret().wide().onLeave([&, this] {
            runnow = XXPWENTER && folded(workspace().text("okpass")) == folded(*XXPWENTER);
            if (!runnow)
                prompts().tell("Sorry - incorrect password");
            release();
        }));
    }

    bool runnow = false; ///< the login is accepted
};

// Read apart from the settings, so that the password is in memory for the login alone.
std::optional<std::string> storedPassword() {
    tables::Variables stored;
    stored.restore(tables::resolvePath(passwordFile));
    if (!stored.has("XXPWENTER") || stored.get("XXPWENTER").type() != tables::Value::Type::Text)
        return std::nullopt;
    return stored.get("XXPWENTER").text();
}

} // namespace

bool logIn(Application& application) {
    if (!tables::fileExists(passwordFile))
        return true;
    const std::optional<std::string> XXPWENTER = storedPassword();
    tables::Workspace workspace(application.settings());
    for (int tried = 0; tried < tries; ++tried) {
        password dialog({application, workspace}, XXPWENTER);
        application.desktop().runModal(dialog);
        if (dialog.runnow)
            return true;
    }
    application.desktop().tell("Contact Administrator for Password");
    return false;
}

} // namespace shell
