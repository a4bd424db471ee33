/*
 * Paints a laid-out page through any painter and merges one drawing into another. `Pages::paint`
 * maps points to the target, then draws fills, pictures and texts in that order, so that texts lie
 * on top.
 */
#include "platform/reports/pages.hpp"

#include "platform/reports/layout/picture.hpp"
#include "platform/reports/layout/typeface.hpp"

#include <QPainter>

#include <algorithm>

namespace reports {
namespace {

/// A font's size is a whole number of the painter's units, so these are finer than points.
constexpr double unitsPerPoint = 10;
// A point is 1/72 inch, so this asks for 200 pixels per inch: a picture 72 points wide is read for
// 200 pixels.
constexpr double picturePixelsPerPoint = 200.0 / 72;

void paintPicture(const Drawing::Picture& picture, QPainter& painter) {
    const QImage image = readPicture(picture.file, (picture.area.size() * picturePixelsPerPoint).toSize());
    if (image.isNull())
        return;
    // A square image in an area of 100 by 50 points becomes 50 by 50, in the middle.
    QRectF area({}, QSizeF(image.size()).scaled(picture.area.size(), Qt::KeepAspectRatio));
    area.moveCenter(picture.area.center());
    painter.drawImage(area, image);
}

void paintTexts(const std::vector<Drawing::Text>& texts, QPainter& painter) {
    // The finer scale stays on the painter, so texts must be painted last, before the caller's
    // `restore`. A size of 8.5 points becomes 85 units.
    painter.scale(1 / unitsPerPoint, 1 / unitsPerPoint);
    const TextStyle* style = nullptr;
    for (const Drawing::Text& text : texts) {
        // Font and pen are set again only when the style differs from that of the text before.
        if (!style || text.style != *style) {
            style = &text.style;
            painter.setFont(reportFont(std::max(qRound(style->size * unitsPerPoint), 1), style->bold));
            painter.setPen(QColor(style->ink));
        }
        painter.drawText(text.baseline * unitsPerPoint, text.text);
    }
}

} // namespace

// `other` must be another drawing, since the loops append to the vectors of this one.
void Drawing::add(const Drawing& other, QPointF offset) {
    for (const Fill& fill : other.fills)
        fills.push_back({fill.area.translated(offset), fill.ink});
    for (const Text& text : other.texts)
        texts.push_back({text.baseline + offset, text.text, text.style});
    for (const Picture& picture : other.pictures)
        pictures.push_back({picture.area.translated(offset), picture.file});
}

void Pages::paint(int page, QPainter& painter, const QRectF& target) const {
    const Drawing& drawing = drawings.at(page);
    // The tighter side decides. Paper of 612 by 792 points on a target of 595 by 842 is scaled by
    // 0.972 to a height of 770, which leaves 36 above and below.
    const double scale = std::min(target.width() / paper.width(), target.height() / paper.height());
    // On a sheet of another shape, such as A4, the page sits in its middle.
    const QSizeF spare = target.size() - paper * scale;
    painter.save();
    painter.translate(target.topLeft() + QPointF(spare.width() / 2, spare.height() / 2));
    painter.scale(scale, scale);
    for (const Drawing::Fill& fill : drawing.fills)
        painter.fillRect(fill.area, QColor(fill.ink));
    for (const Drawing::Picture& picture : drawing.pictures)
        paintPicture(picture, painter);
    paintTexts(drawing.texts, painter);
    painter.restore();
}

} // namespace reports
