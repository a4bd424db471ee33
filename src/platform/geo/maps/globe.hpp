#pragma once

#include "platform/geo/position.hpp"
#include "platform/tables/paths.hpp"

#include <memory>

class QWidget;

namespace geo {

struct Camera {
    Position focus;
    double altitude = 0;  ///< of the focus, in metres
    int altitudeMode = 1; ///< 1 above the ground, 2 above the sea
    double range = 1000;  ///< from the focus, in metres
    double tilt = 0;      ///< in degrees from looking straight down
    double azimuth = 0;   ///< in degrees clockwise from looking north
    double speed = 1;     ///< of the flight there
};

/// A view of the globe inside a form, as far as the forms call on it.
class Globe {
public:
    virtual ~Globe() = default;

    /// The view itself; null once it has quit.
    virtual QWidget* GetRenderHwnd() = 0;
    virtual void SetCameraParams(const Camera& camera) = 0;
    /// Lays the view over its host's upper left corner, as a square of the host's height less 30 pixels.
    virtual void resizege() = 0;

    virtual int streamingProgressPercentage() const = 0;
    /// Saves the view as a JPEG file of a quality from 0 to 100. Throws an `Error` when that fails.
    virtual void SaveScreenShot(const tables::Path& file, int quality) = 0;
    /// Removes the view, as destroying the globe does.
    virtual void QuitApplication() = 0;
};

/// Shows a globe as a child of `host`. It has no imagery and no terrain: it draws the grid of latitude and
/// longitude about the camera's focus, and is there at once.
std::unique_ptr<Globe> startGlobe(QWidget& host);

} // namespace geo
