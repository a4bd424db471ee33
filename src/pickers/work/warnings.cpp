#include "pickers/work/warnings.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/catalog.hpp"

#include <QApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

namespace pickers {
namespace {

/// Starts playing a sound file, which lasts no longer than the result does. The ordinary bell stands in when
/// there is no such file or nothing to play it on.
std::unique_ptr<QSoundEffect> ring(const std::string& file) {
    if (!tables::fileExists(file) || QMediaDevices::audioOutputs().isEmpty()) {
        QApplication::beep();
        return nullptr;
    }
    auto sound = std::make_unique<QSoundEffect>();
    sound->setSource(QUrl::fromLocalFile(
        forms::qt(tables::pathText(std::filesystem::absolute(tables::resolvePath(file))))));
    sound->play();
    return sound;
}

shell::Program warning(const std::string& message) {
    return [message](const shell::Call& call) {
        const auto sound = ring("urgent.wav");
        call.prompts().print({}); // the bell takes a line of the main window's text
        call.prompts().alert(message, forms::Icon::Exclamation, "W A R N I N G");
    };
}

} // namespace

void addWarnings(shell::Catalog& catalog) {
    catalog.add("warnemp", warning("Employee Not Found in Employee File"));
    catalog.add("warnopcd", warning("Work Code Not Found in Work Code Table File"));
    catalog.add("warneqp", warning("Equipment Not Found in Cost Table or Vehicle Master File"));
    catalog.add("warnmat", warning("Material Not Found in Cost Table or KVX Master File"));
    catalog.add("warndept", warning("Department Not Found in Department File"));
    catalog.add("warnvend", warning("Vendor Not Found in Vendor File"));
    catalog.add("warndate", warning("Date is not within pay period"));
    catalog.add("warnpayt", warning("Pay Type Not Found in Pay Types File"));
}

} // namespace pickers
