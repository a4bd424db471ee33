#include "shell/framework/icons.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/tables/paths.hpp"
#include "shell/framework/identity.hpp"

#include <QPainter>

#include <functional>
#include <vector>

namespace shell {
namespace {

constexpr QColor ink(0x33, 0x40, 0x4f);
constexpr QColor accent(0x2f, 0x6f, 0xb5);
constexpr QColor faint(0xb0, 0xb8, 0xc4);

/// Lines on a grid of `glyphSize` points each way. A line lists x and y of each corner; three numbers are
/// the middle and radius of a circle.
using Lines = std::vector<std::vector<double>>;

struct Drawing {
    Lines plain;
    Lines accented;
};

Drawing drawingOf(Glyph glyph) {
    const std::vector<double> sheet{3, 1, 10, 1, 14, 5, 14, 16, 3, 16, 3, 1};
    switch (glyph) {
    case Glyph::New:
        return {{sheet}, {{6, 10, 11, 10}, {8.5, 7.5, 8.5, 12.5}}};
    case Glyph::Open:
        return {{{1, 14, 1, 3, 6, 3, 8, 5, 14, 5, 14, 8}}, {{1, 14, 4, 8, 17, 8, 14, 14, 1, 14}}};
    case Glyph::Save:
        return {{{2, 2, 12, 2, 15, 5, 15, 15, 2, 15, 2, 2}, {5, 2, 5, 6, 11, 6, 11, 2}},
                {{5, 15, 5, 10, 12, 10, 12, 15}}};
    case Glyph::Revert:
        return {{{3, 6, 11, 6, 13, 6.6, 14.5, 8, 15, 10, 14.5, 12, 13, 13.4, 11, 14, 6, 14}},
                {{6, 2, 2, 6, 6, 10}}};
    case Glyph::Print:
        return {{{4, 13, 1, 13, 1, 6, 16, 6, 16, 13, 13, 13}, {4, 6, 4, 2, 13, 2, 13, 6}},
                {{4, 10, 13, 10, 13, 16, 4, 16, 4, 10}}};
    case Glyph::Reports:
        return {{sheet}, {{6, 7, 9, 7}, {6, 10, 11, 10}, {6, 13, 11, 13}}};
    case Glyph::Cut:
        return {{{4, 1, 11.3, 11.5}, {13, 1, 5.7, 11.5}}, {{4.5, 13.5, 2.3}, {12.5, 13.5, 2.3}}};
    case Glyph::Copy:
        return {{{6, 12, 2, 12, 2, 1, 11, 1, 11, 5}}, {{6, 5, 15, 5, 15, 16, 6, 16, 6, 5}}};
    case Glyph::Paste:
        return {{{5, 3, 2, 3, 2, 15, 8, 15}, {10, 3, 13, 3, 13, 7}, {5, 1, 10, 1, 10, 4, 5, 4, 5, 1}},
                {{8, 7, 16, 7, 16, 16, 8, 16, 8, 7}}};
    case Glyph::Top:
        return {{{4, 3, 4, 14}}, {{13, 3, 7.5, 8.5, 13, 14}}};
    case Glyph::Previous:
        return {{}, {{11, 3, 5.5, 8.5, 11, 14}}};
    case Glyph::Next:
        return {{}, {{6, 3, 11.5, 8.5, 6, 14}}};
    case Glyph::Bottom:
        return {{{13, 3, 13, 14}}, {{4, 3, 9.5, 8.5, 4, 14}}};
    case Glyph::GoTo:
        return {{{10, 4, 16, 4}, {10, 9, 16, 9}, {10, 14, 16, 14}}, {{1, 9, 7, 9}, {4, 6, 7, 9, 4, 12}}};
    case Glyph::Locate:
        return {{{11, 11, 15.5, 15.5}}, {{7, 7, 5}}};
    case Glyph::Ascending:
        return {{{9, 4, 11, 4}, {9, 9, 13.5, 9}, {9, 14, 16, 14}}, {{4, 15, 4, 3}, {1, 6, 4, 3, 7, 6}}};
    case Glyph::Descending:
        return {{{9, 4, 16, 4}, {9, 9, 13.5, 9}, {9, 14, 11, 14}}, {{4, 3, 4, 15}, {1, 12, 4, 15, 7, 12}}};
    case Glyph::Filter:
        return {{}, {{2, 3, 15, 3, 10, 9, 10, 15, 7, 13, 7, 9, 2, 3}}};
    case Glyph::None:
        break;
    }
    return {};
}

void draw(QPainter& painter, const Lines& lines, const QColor& color) {
    painter.setPen(QPen(color, 1.25, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (const std::vector<double>& line : lines) {
        QPolygonF corners;
        for (std::size_t at = 0; at + 1 < line.size(); at += 2)
            corners << QPointF(line[at], line[at + 1]);
        if (line.size() == 3)
            painter.drawEllipse(corners.front(), line[2], line[2]);
        else
            painter.drawPolyline(corners);
    }
}

/// A picture of so many pixels each way, painted in the points of the grid.
QPixmap painted(int pixels, const std::function<void(QPainter&)>& paint) {
    QPixmap picture(pixels, pixels);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(double(pixels) / glyphSize, double(pixels) / glyphSize);
    paint(painter);
    return picture;
}

void paintRoadSign(QPainter& painter) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x27496d));
    painter.drawRoundedRect(QRectF(0, 0, glyphSize, glyphSize), 3.5, 3.5);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF{{6.4, 3.5}, {7.1, 3.5}, {4.2, 14.5}, {2.8, 14.5}});
    painter.drawPolygon(QPolygonF{{11.6, 3.5}, {10.9, 3.5}, {13.8, 14.5}, {15.2, 14.5}});
    for (const QRectF& dash : {QRectF(8.7, 3.5, 0.6, 1.8), {8.55, 6.8, 0.9, 2.5}, {8.4, 11, 1.2, 3.5}})
        painter.fillRect(dash, QColor(0xf2c230));
}

} // namespace

QIcon iconOf(Glyph glyph) {
    QIcon icon;
    if (glyph == Glyph::None)
        return icon;
    const Drawing drawing = drawingOf(glyph);
    for (const int pixels : {glyphSize, glyphSize * 3 / 2, glyphSize * 2}) {
        for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
            const auto paint = [&](QPainter& painter) {
                painter.translate(0.5, 0.5);
                draw(painter, drawing.plain, mode == QIcon::Normal ? ink : faint);
                draw(painter, drawing.accented, mode == QIcon::Normal ? accent : faint);
            };
            icon.addPixmap(painted(pixels, paint), mode);
        }
    }
    return icon;
}

QIcon applicationIcon() {
    if (tables::fileExists(identity::image))
        return QIcon(forms::qt(tables::pathText(tables::resolvePath(identity::image))));
    QIcon icon;
    for (const int pixels : {16, 32, 48, 168})
        icon.addPixmap(painted(pixels, paintRoadSign));
    return icon;
}

} // namespace shell
