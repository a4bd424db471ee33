#include "platform/reports/layout/picture.hpp"

#include <QFile>
#include <QImageReader>

namespace reports {
namespace {

/// Whether a JPEG file lacks its end. The decoder would take it, and fill in the rest with grey.
bool isCutShort(const QByteArray& jpeg) {
    constexpr int startOfScan = 0xDA;
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(jpeg[at]); };
    // The segments before the scan are stepped over: one may hold a thumbnail with an end of its own.
    qsizetype at = 2;
    while (at + 3 < jpeg.size() && byte(at) == 0xFF && byte(at + 1) != startOfScan)
        at += byte(at + 1) == 0xFF ? 1 : 2 + byte(at + 2) * 256 + byte(at + 3);
    return jpeg.indexOf("\xFF\xD9", at) < 0;
}

} // namespace

QImage readPicture(const tables::Path& file, QSize room) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    if (QImageReader::imageFormat(&in) == "jpeg" && isCutShort(in.peek(in.size())))
        return {};

    QImageReader reader(&in);
    reader.setAutoTransform(true);
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        room.transpose();
    // Reduced while it is decoded, a photograph never takes its full size in memory.
    if (const QSize size = reader.size(); size.width() > room.width() || size.height() > room.height())
        reader.setScaledSize(size.scaled(room, Qt::KeepAspectRatio).expandedTo({1, 1}));
    return reader.read();
}

} // namespace reports
