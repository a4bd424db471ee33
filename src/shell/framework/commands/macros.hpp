#pragma once

#include "shell/call.hpp"

#include <QKeyCombination>
#include <QString>

#include <map>
#include <optional>
#include <vector>

class QLabel;

namespace forms {
class Desktop;
}

namespace shell {

/// Keyboard macros: each of the keys Shift+F2 to Shift+F9 can type a run of keys that was recorded for it.
class Macros {
public:
    /// Starts a recording, and ends it.
    static constexpr QKeyCombination recordingKey = Qt::CTRL | Qt::Key_F10;

    explicit Macros(const Call& call);
    ~Macros();

    /// Binds the keys and loads the default macros.
    void install();
    bool isRecording() const { return recordingFor_.has_value(); }

    void clear();
    void saveAsDefault();
    void restoreDefault();

private:
    struct Stroke {
        QKeyCombination key;
        QString text;
    };
    using Macro = std::vector<Stroke>;

    void load();
    void startRecording();
    void endRecording();
    void play(const std::string& key);

    const Call& call_;
    forms::Desktop& desktop_;
    std::map<std::string, Macro> macros_; ///< by the name of their key
    std::optional<std::string> recordingFor_;
    Macro recorded_;
    QLabel* sign_ = nullptr;
};

} // namespace shell
