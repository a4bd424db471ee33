#include "shell/framework/commands/scan_and_repair.hpp"

#include "platform/forms/qt_text.hpp"

#include <QProcess>

namespace shell {

// By its full path, so that no program of that name elsewhere is started in its place.
void Vezediver(const Call& call) {
    const std::string program =
        tables::pathText(std::filesystem::absolute(tables::resolvePath("Vezediver.EXE")));
    if (!QProcess::startDetached(forms::qt(program), {}))
        call.prompts().log("Cannot start " + program);
}

} // namespace shell
