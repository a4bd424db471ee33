/*
 * Puts a child widget on a form and draws in it a grid of latitude and longitude about the
 * camera's focus. Setting the camera stores it in the widget and asks for a repaint, and painting
 * hands it to drawGraticule. Both the host and the globe may delete the view, so the later calls
 * that work on it go through a check that throws an Error once it is gone.
 */
#include "platform/geo/maps/globe.hpp"

#include "platform/geo/error.hpp"
#include "platform/geo/maps/graticule.hpp"

#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QWidget>

namespace geo {
namespace {

class GridView : public QWidget {
public:
    using QWidget::QWidget;

    Camera camera;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        drawGraticule(painter, size(), camera);
    }
};

class GridGlobe : public Globe {
public:
    explicit GridGlobe(QWidget& host) : view_(new GridView(&host)) { view_->show(); }
    ~GridGlobe() override { delete view_; }

    QWidget* GetRenderHwnd() override { return view_; }

    void SetCameraParams(const Camera& camera) override {
        view().camera = camera;
        view().update();
    }

    void resizege() override {
        // The square does not follow the host by itself: call this again after the host's height
        // changes. A host 400 pixels high gives a side of 370.
        const int side = view().parentWidget()->height() - 30;
        view().setGeometry(0, 0, side, side);
        view().raise();
    }

    int streamingProgressPercentage() const override { return 100; }

    void SaveScreenShot(const tables::Path& file, int quality) override {
        QSaveFile out(QString::fromStdU16String(file.u16string()));
        // QSaveFile replaces the file only at commit, so a failure before that leaves an earlier
        // picture as it was.
        if (!out.open(QIODevice::WriteOnly) || !view().grab().save(&out, "JPEG", quality) || !out.commit())
            throw Error("The screen shot cannot be saved to " + tables::pathText(file) + ": " +
                        out.errorString().toStdString());
    }

    // This turns the QPointer null, so the destructor's delete does nothing afterwards.
    void QuitApplication() override { delete view_; }

private:
    GridView& view() {
        if (!view_)
            throw Error("The globe view has been closed.");
        return *view_;
    }

    QPointer<GridView> view_; ///< the host may go first, and takes the view with it
};

} // namespace

std::unique_ptr<Globe> startGlobe(QWidget& host) {
    auto globe = std::make_unique<GridGlobe>(host);
    globe->resizege();
    return globe;
}

} // namespace geo
