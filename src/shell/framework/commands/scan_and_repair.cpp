#include "shell/framework/commands/scan_and_repair.hpp"

#include "platform/forms/qt_text.hpp"

#include <QProcess>

namespace shell {

// By its full path, so that no program of that name elsewhere is started in its place.
void Vezediver(const Call&) {
    const tables::Path program = std::filesystem::absolute(tables::resolvePath("Vezediver.EXE"));
    QProcess::startDetached(forms::qt(tables::pathText(program)), {});
}

} // namespace shell
