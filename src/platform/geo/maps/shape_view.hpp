#pragma once

#include "platform/geo/maps/shapefile.hpp"

#include <QImage>
#include <QWidget>

namespace geo {

/// A map of shapefile layers, the later above the earlier. It shows all of them until the user moves it.
class MapGIS : public QWidget {
public:
    /// What the mouse does: a click halves or doubles the view about its place, or a drag moves it.
    enum class CursorMode { ZoomIn = 0, ZoomOut = 1, Pan = 2 };
    enum class PointType { Square = 0, TriangleUp = 3 };

    explicit MapGIS(QWidget* parent = nullptr);

    void setCursorMode(CursorMode mode);

    /// Returns the layer's handle, counted from 0.
    int AddLayer(Shapefile shapes, bool visible);
    void setShapeLayerPointColor(int handle, QColor colour);
    /// In pixels.
    void setShapeLayerPointSize(int handle, int size);
    void setShapeLayerPointType(int handle, PointType type);
    /// A picture to stand for each point in place of the point type, unless it is a null image.
    void setUDPointType(int handle, const QImage& picture);

    QSize sizeHint() const override { return {480, 320}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Layer {
        Shapefile shapes;
        bool visible = true;
        QColor colour = Qt::white;
        int size = 4;
        PointType type = PointType::Square;
        QImage picture;
    };

    Layer& changeLayer(int handle);
    QTransform toScreen() const;
    void drawLayer(QPainter& painter, const Layer& layer) const;
    static void drawPoint(QPainter& painter, const Layer& layer, QPointF at);

    std::vector<Layer> layers_;
    QRectF extent_;    ///< of all layers, in their coordinates
    QTransform moved_; ///< the user's zooming and panning, in pixels from the middle of the view
    CursorMode mode_ = CursorMode::ZoomIn;
    QPointF grip_;
};

} // namespace geo
