// The file is read here and not by QSoundEffect, which in Qt 6.4 can hang for good once it has been given a
// damaged one.

#include "pickers/work/bell.hpp"

#include "platform/tables/paths.hpp"

#include <QApplication>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>
#include <QtEndian>

namespace pickers {
namespace {

/// After a header of 12 bytes come the chunks: a name, a length, and that many bytes made up to an even
/// count.
QByteArray chunk(const QByteArray& wave, const char* name) {
    for (qint64 start = 12; start + 8 <= wave.size();) {
        const qint64 length = qFromLittleEndian<quint32>(wave.data() + start + 4);
        if (wave.mid(start, 4) == name)
            return wave.mid(start + 8, length);
        start += 8 + length + length % 2;
    }
    return {};
}

} // namespace

std::optional<Sound> readWave(const QByteArray& bytes) {
    const QByteArray format = chunk(bytes, "fmt ");
    if (!bytes.startsWith("RIFF") || format.size() < 16)
        return std::nullopt;
    const auto word = [&](int offset) { return qFromLittleEndian<quint16>(format.data() + offset); };
    const bool uncompressed = word(0) == 1;
    const int bits = word(14);
    if (!uncompressed || (bits != 8 && bits != 16))
        return std::nullopt;

    Sound sound{.samples = chunk(bytes, "data")};
    sound.format.setChannelCount(word(2));
    sound.format.setSampleRate(qFromLittleEndian<qint32>(format.data() + 4));
    sound.format.setSampleFormat(bits == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
    if (!sound.format.isValid() || sound.samples.isEmpty())
        return std::nullopt;
    return sound;
}

Bell::Bell(const std::string& file) {
    QFile wave(tables::resolvePath(file));
    const std::optional<Sound> sound = wave.open(QFile::ReadOnly) ? readWave(wave.readAll()) : std::nullopt;
    if (!sound || !play(*sound))
        QApplication::beep();
}

Bell::~Bell() = default;

bool Bell::play(const Sound& sound) {
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    samples_.setData(sound.samples);
    samples_.open(QBuffer::ReadOnly);
    sink_ = std::make_unique<QAudioSink>(device, sound.format);
    sink_->start(&samples_);
    return sink_->error() == QAudio::NoError;
}

} // namespace pickers
