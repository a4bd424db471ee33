/*
 * Draws shapefile layers in one shared view that the mouse zooms and pans. Coordinates pass
 * through toScreen, which fits the extent of all layers into the widget and then applies the
 * user's own transform, `moved_`. The mouse handlers change only that transform, so zoom and shift
 * survive a resize or a new layer. A handle is an index into `layers_`, from which nothing is
 * removed, so it stays valid.
 */
#include "platform/geo/maps/shape_view.hpp"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

namespace geo {
namespace {

constexpr QColor ground{0x2b, 0x3a, 0x48};
constexpr QColor outline{0xb8, 0xc7, 0xd4};
// Leaves a margin of 5 percent on either side in the tighter direction.
constexpr double filledShare = 0.9;
constexpr double greatestZoom = 1 << 20;

} // namespace

MapGIS::MapGIS(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setCursorMode(mode_);
}

void MapGIS::setCursorMode(CursorMode mode) {
    mode_ = mode;
    setCursor(mode == CursorMode::Pan ? Qt::OpenHandCursor : Qt::CrossCursor);
}

int MapGIS::AddLayer(Shapefile shapes, bool visible) {
    layers_.push_back({std::move(shapes), visible});
    // Hidden layers count too. The box is taken over the vertices because uniting rectangles would
    // lose a layer of a single point, whose rectangle is null.
    QPolygonF vertices;
    for (const Layer& layer : layers_)
        for (const auto& part : layer.shapes.parts)
            vertices += part;
    extent_ = vertices.boundingRect();
    update();
    return static_cast<int>(layers_.size()) - 1;
}

void MapGIS::setShapeLayerPointColor(int handle, QColor colour) {
    changeLayer(handle).colour = colour;
}

void MapGIS::setShapeLayerPointSize(int handle, int size) {
    changeLayer(handle).size = size;
}

void MapGIS::setShapeLayerPointType(int handle, PointType type) {
    changeLayer(handle).type = type;
}

void MapGIS::setUDPointType(int handle, const QImage& picture) {
    changeLayer(handle).picture = picture;
}

MapGIS::Layer& MapGIS::changeLayer(int handle) {
    // This only schedules a repaint, so the caller's change through the returned reference is made
    // before the painting.
    update();
    // A handle that AddLayer never returned, a negative one included, throws std::out_of_range.
    return layers_.at(handle);
}

QTransform MapGIS::toScreen() const {
    // The larger ratio wins, so that both directions fit: an extent of 200 by 100 in 400 by 400
    // pixels gives 0.5, a scale of 1.8 and a width of 360 pixels. An extent without size, such as
    // a single point, gets scale 1.
    const double unitsPerPixel = std::max(extent_.width() / width(), extent_.height() / height());
    const double scale = unitsPerPixel > 0 ? filledShare / unitsPerPixel : 1;
    // The factors apply from left to right. The negative scale turns y over, as it grows downwards
    // on the screen, and `moved_` has to come before the last shift because it counts from the
    // middle of the view.
    return QTransform::fromTranslate(-extent_.center().x(), -extent_.center().y()) *
           QTransform::fromScale(scale, -scale) * moved_ *
           QTransform::fromTranslate(width() / 2.0, height() / 2.0);
}

void MapGIS::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), ground);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const Layer& layer : layers_)
        if (layer.visible)
            drawLayer(painter, layer);
}

void MapGIS::drawLayer(QPainter& painter, const Layer& layer) const {
    const bool points = layer.shapes.kind == Shapefile::Kind::Points;
    painter.setPen(points ? QPen(Qt::NoPen) : QPen(outline, 0));
    // The colour shows only on points drawn without a picture, since drawPolyline fills nothing.
    painter.setBrush(layer.colour);
    // The vertices are transformed, not the painter, so points keep their size in pixels at any
    // zoom.
    const QTransform transform = toScreen();
    for (const auto& part : layer.shapes.parts) {
        const QPolygonF vertices = transform.map(QPolygonF(part));
        if (points)
            for (const QPointF vertex : vertices)
                drawPoint(painter, layer, vertex);
        else
            painter.drawPolyline(vertices);
    }
}

void MapGIS::drawPoint(QPainter& painter, const Layer& layer, QPointF at) {
    QRectF box(0, 0, layer.size, layer.size);
    box.moveCenter(at);
    if (!layer.picture.isNull())
        painter.drawImage(box, layer.picture);
    else if (layer.type == PointType::TriangleUp)
        painter.drawPolygon(QPolygonF({{at.x(), box.top()}, box.bottomRight(), box.bottomLeft()}));
    else
        painter.drawRect(box);
}

void MapGIS::mousePressEvent(QMouseEvent* event) {
    // Set before the early return, because a drag measures its first step from here.
    grip_ = event->position();
    if (mode_ == CursorMode::Pan || event->button() != Qt::LeftButton)
        return;
    const double factor = mode_ == CursorMode::ZoomIn ? 2 : 0.5;
    // Allows twenty doublings or halvings from the start; a click beyond that does nothing.
    if (const double zoom = moved_.m11() * factor; zoom > greatestZoom || zoom < 1 / greatestZoom)
        return;
    const QPointF at = grip_ - QRectF(rect()).center();
    // The last call applies first: the clicked place moves to the origin, is scaled and moves
    // back, so it stays under the mouse. For a click at x = 100 with factor 2, x = 110 goes to
    // 120.
    moved_ *= QTransform().translate(at.x(), at.y()).scale(factor, factor).translate(-at.x(), -at.y());
    update();
}

void MapGIS::mouseMoveEvent(QMouseEvent* event) {
    if (mode_ != CursorMode::Pan)
        return;
    // exchange returns the old grip and stores the new one, so each event adds only the movement
    // since the last.
    const QPointF step = event->position() - std::exchange(grip_, event->position());
    // Multiplied on the right, the step comes after the zoom: 10 pixels of dragging move the map
    // by 10 pixels at any zoom.
    moved_ *= QTransform::fromTranslate(step.x(), step.y());
    update();
}

} // namespace geo
