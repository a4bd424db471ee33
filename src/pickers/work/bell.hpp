#pragma once

#include <QAudioFormat>
#include <QBuffer>

#include <memory>
#include <optional>
#include <string>

class QAudioSink;

namespace pickers {

struct Sound {
    QAudioFormat format;
    QByteArray samples;
};

/// The sound in a wave file's bytes; nothing unless it has plain samples of 8 or 16 bits.
std::optional<Sound> readWave(const QByteArray& bytes);

/// Rings once with the sound of a wave file, without waiting, and for no longer than it lives. The ordinary
/// bell stands in when the file is missing or damaged, or there is nothing to play it on.
class Bell {
public:
    explicit Bell(const std::string& file);
    ~Bell();

private:
    bool play(const Sound& sound);

    QBuffer samples_;
    std::unique_ptr<QAudioSink> sink_;
};

} // namespace pickers
