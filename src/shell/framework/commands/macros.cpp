#include "shell/framework/commands/macros.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/framework/dialog.hpp"

#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QStatusBar>

#include <algorithm>

using forms::qt;

namespace shell {
namespace {

std::vector<std::string> macroKeys() {
    std::vector<std::string> names;
    for (int number = 2; number <= 9; ++number)
        names.push_back("Shift+F" + std::to_string(number));
    return names;
}

/// Such a key is never recorded, so that no macro can run itself.
bool drivesMacros(QKeyCombination key) {
    return key == Macros::recordingKey ||
           std::ranges::count(macroKeys(), QKeySequence(key).toString().toStdString()) > 0;
}

QString preferenceOf(const std::string& key) {
    return "macros/" + qt(key).remove('+');
}

} // namespace

Macros::Macros(const Call& call) : call_(call), desktop_(call.application.desktop()) {}

Macros::~Macros() {
    desktop_.onKeyTyped = {};
}

void Macros::install() {
    sign_ = new QLabel;
    desktop_.statusBar()->addPermanentWidget(sign_);
    desktop_.bindKey(recordingKey, [this] { isRecording() ? endRecording() : startRecording(); });
    for (const std::string& key : macroKeys())
        desktop_.bindKey(QKeySequence(qt(key))[0], [this, key] { play(key); });
    desktop_.onKeyTyped = [this](const QKeyEvent& event) {
        if (isRecording() && !drivesMacros(event.keyCombination()))
            recorded_.push_back({event.keyCombination(), event.text()});
    };
    load();
}

void Macros::startRecording() {
    if (!desktop_.isActiveWindow() || dynamic_cast<const Dialog*>(desktop_.activeForm()))
        return;
    const std::vector<std::string> keys = macroKeys();
    const auto free = std::ranges::find_if(keys, [this](auto& key) { return macros_[key].empty(); });
    Dialog dialog(call_, "Record a Macro");
    const forms::Item body =
        forms::column(dialog.choice("key", "Key that plays it", keys, (free - keys.begin()) % keys.size()),
                      forms::note("Every key that you type is recorded, until you press Ctrl+F10."));
    if (!dialog.ask(body, {"Record"}))
        return;
    recordingFor_ = dialog.workspace().text("key");
    sign_->setText(qt("Recording " + *recordingFor_ + " - press Ctrl+F10 to end"));
}

void Macros::endRecording() {
    const std::string key = *std::exchange(recordingFor_, {});
    macros_[key] = std::exchange(recorded_, {});
    sign_->clear();
    desktop_.mention(key + " now plays the macro");
}

void Macros::play(const std::string& key) {
    for (const Stroke& stroke : macros_[key]) {
        desktop_.typeKey(stroke.key, stroke.text);
        if (isRecording())
            recorded_.push_back(stroke);
    }
}

void Macros::clear() {
    macros_.clear();
    desktop_.mention("The macros are cleared");
}

// A stroke is kept as the number of its key, a colon and its text.
void Macros::saveAsDefault() {
    desktop_.preferences().remove("macros");
    for (const auto& [key, macro] : macros_) {
        QStringList strokes;
        for (const Stroke& stroke : macro)
            strokes << QString::number(stroke.key.toCombined()) + ':' + stroke.text;
        if (!strokes.isEmpty())
            desktop_.preferences().setValue(preferenceOf(key), strokes);
    }
    desktop_.mention("The macros are saved as the default");
}

void Macros::load() {
    macros_.clear();
    for (const std::string& key : macroKeys()) {
        for (const QString& stroke : desktop_.preferences().value(preferenceOf(key)).toStringList()) {
            const auto typed = QKeyCombination::fromCombined(stroke.section(':', 0, 0).toInt());
            if (!drivesMacros(typed))
                macros_[key].push_back({typed, stroke.section(':', 1)});
        }
    }
}

void Macros::restoreDefault() {
    load();
    desktop_.mention("The default macros are restored");
}

} // namespace shell
