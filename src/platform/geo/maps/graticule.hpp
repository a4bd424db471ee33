#pragma once

#include "platform/geo/maps/globe.hpp"

#include <QSize>

class QPainter;

namespace geo {

/// Paints the parallels and meridians that the camera sees, with their degrees, and marks its focus.
void drawGraticule(QPainter& painter, QSize size, const Camera& camera);

} // namespace geo
