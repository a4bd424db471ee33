/*
 * Draws a perspective picture of the grid on a spherical earth. The grid's spacing follows from
 * the camera's range, its crossings are projected one by one, and straight lines join the
 * neighbours. The background goes first, then lines and labels, then the caption and the dot for
 * the focus. Of the camera only focus, range, tilt and azimuth count here: the focus is taken to
 * lie on the sphere's surface.
 */
#include "platform/geo/maps/graticule.hpp"

#include "platform/tables/text.hpp"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <optional>

namespace geo {
namespace {

constexpr double earthRadius = 6'371'000;
// The radius times pi/180 is the length of one degree of arc, about 111,195 m.
constexpr double metresPerDegree = qDegreesToRadians(earthRadius);
constexpr int linesEachSide = 24;

constexpr QColor farGround{0x1c, 0x2b, 0x3a};
constexpr QColor nearGround{0x2f, 0x55, 0x52};
constexpr QColor gridColour{0xb8, 0xd4, 0xcf, 0x70};
constexpr QColor textColour{0xe6, 0xee, 0xf0};

/// Where points of the globe appear in the camera's picture.
class Projection {
public:
    Projection(const Camera& camera, QSize size) : camera_(camera), size_(size) {}

    /// Nothing for a point behind the camera.
    std::optional<QPointF> operator()(Position point) const {
        const double latitude = qDegreesToRadians(point.latitude);
        const double focus = qDegreesToRadians(camera_.focus.latitude);
        const double turn = qDegreesToRadians(point.longitude - camera_.focus.longitude);
        const double east = earthRadius * std::cos(latitude) * std::sin(turn);
        const double outward = earthRadius * std::cos(latitude) * std::cos(turn);
        // Turns the globe until the focus lies on the `up` axis: for the focus itself this gives
        // up = earthRadius and north = 0.
        const auto [up, north] = rotated(outward, earthRadius * std::sin(latitude), -focus);
        // With an azimuth of 90, east lies ahead and north lies to the left.
        const auto [right, ahead] = rotated(east, north, qDegreesToRadians(camera_.azimuth));
        // Subtracting the radius puts the origin at the focus, so the tilt pivots about it. At
        // tilt 0 `ahead` points up the picture; at 90 height does, and `ahead` leads away from the
        // camera.
        const auto [above, toward] = rotated(ahead, up - earthRadius, -qDegreesToRadians(camera_.tilt));

        const double depth = camera_.range - toward;
        // The limit also drops points just in front of the camera, where dividing by a tiny depth
        // would throw them far out of the picture. For a range of 1000 m it is 50 m.
        if (depth < camera_.range / 20)
            return std::nullopt;
        // The picture's height spans `range` metres at the focus: with a range of 1000 and 500
        // pixels, a point 100 m to the right lands 50 pixels right of the centre.
        return QRectF({}, size_).center() + QPointF(right, -above) * size_.height() / depth;
    }

private:
    static std::pair<double, double> rotated(double x, double y, double angle) {
        return {x * std::cos(angle) - y * std::sin(angle), x * std::sin(angle) + y * std::cos(angle)};
    }

    Camera camera_;
    QSizeF size_;
};

/// A round number of degrees that puts a handful of lines into the picture.
double gridStep(double range) {
    // The range must be above zero, as its logarithm is taken. A range of 1000 m wants about
    // 0.0018 degrees and gets 0.001; 5000 m wants about 0.009 and gets 0.005.
    const double wanted = range / metresPerDegree / 5;
    const double power = std::pow(10, std::floor(std::log10(wanted)));
    return power * (wanted >= 4 * power ? 5 : wanted >= 2 * power ? 2 : 1);
}

QString degrees(double angle, int decimals, const char* sides) {
    // The sign becomes a letter, the first for zero and above: -3.5 with "NS" reads 3.5° S.
    return QString::fromStdString(tables::fixed(std::abs(angle), decimals) + "° " + sides[angle < 0 ? 1 : 0]);
}

void drawGrid(QPainter& painter, const Projection& project, const Camera& camera) {
    const double step = gridStep(camera.range);
    // Just enough decimals to tell neighbouring lines apart: 3 for a step of 0.005, none for 10.
    // The 0.01 keeps a rounding error in the logarithm from adding a digit.
    const int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(step) - 0.01)));
    const auto crossing = [&](int row, int column) {
        // Crossings are whole multiples of the step, so the lines stay put on the ground while the
        // focus moves. Rows beyond a pole collapse onto it.
        return Position{std::clamp((std::round(camera.focus.latitude / step) + row) * step, -90.0, 90.0),
                        (std::round(camera.focus.longitude / step) + column) * step};
    };
    const auto line = [&](Position from, Position to) {
        // A segment with either end out of view is left out whole, not clipped.
        if (const auto start = project(from), end = project(to); start && end)
            painter.drawLine(*start, *end);
    };
    const auto label = [&](Position at, const QString& text) {
        if (const auto place = project(at))
            painter.drawText(*place + QPointF(4, -4), text);
    };

    painter.setPen(gridColour);
    for (int row = -linesEachSide; row < linesEachSide; ++row)
        for (int column = -linesEachSide; column < linesEachSide; ++column) {
            line(crossing(row, column), crossing(row + 1, column));
            line(crossing(row, column), crossing(row, column + 1));
        }
    painter.setPen(textColour);
    for (const int index : {-1, 1}) {
        label(crossing(index, -2), degrees(crossing(index, 0).latitude, decimals, "NS"));
        // A longitude may run past 180 near the date line; the remainder brings 181 back to -179,
        // which reads as W.
        label(crossing(2, index), degrees(std::remainder(crossing(0, index).longitude, 360), decimals, "EW"));
    }
}

} // namespace

void drawGraticule(QPainter& painter, QSize size, const Camera& camera) {
    const QRectF picture({}, size);
    QLinearGradient ground(picture.topLeft(), picture.bottomLeft());
    ground.setStops({{0, farGround}, {1, nearGround}});
    painter.fillRect(picture, ground);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGrid(painter, Projection(camera, size), camera);

    // The caption and the dot's edge use the text colour that drawGrid leaves in the pen.
    painter.drawText(picture.adjusted(8, 8, -8, -8), Qt::AlignBottom | Qt::AlignHCenter,
                     degrees(camera.focus.latitude, 6, "NS") + "   " +
                         degrees(camera.focus.longitude, 6, "EW"));
    painter.setBrush(Qt::yellow);
    // The focus projects to the centre at any tilt or azimuth, so the dot needs no projection.
    painter.drawEllipse(picture.center(), 5, 5);
}

} // namespace geo
