/*
 * Shows an image file, named by a workspace text, scaled to fit its frame. Each form refresh hands
 * the trimmed name to the widget, where a new name only marks the image as out of date. The next
 * paint notices this, decodes the file for the room it has and draws it centred.
 */
#include "platform/forms/boxes.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/paths.hpp"

#include <QFrame>
#include <QImageReader>
#include <QPainter>

namespace forms {
namespace {

/// Reads its file when it is first painted, so that pictures on a page behind cost nothing.
class Picture : public QFrame {
public:
    Picture(int width, int height) {
        setObjectName("picture");
        setMinimumSize(width, height);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    void setFile(const std::string& name) {
        if (name == name_)
            return;
        name_ = name;
        setAccessibleDescription(qt(name));
        // An invalid size equals no real room, so the next paint is sure to read.
        readFor_ = {};
        update();
    }

    QSize sizeHint() const override { return minimumSize(); }

protected:
    void paintEvent(QPaintEvent* event) override {
        QFrame::paintEvent(event);
        // Counted in device pixels: 200 x 100 at a ratio of 1.5 asks for 300 x 150. A resize or a
        // change of ratio therefore reads again.
        if (const QSize room = contentsRect().size() * devicePixelRatio(); room != readFor_)
            read(room);
        QRectF place({}, image_.deviceIndependentSize());
        place.moveCenter(QRectF(contentsRect()).center());
        QPainter(this).drawImage(place, image_);
    }

private:
    void read(QSize room) {
        // Noted before the read, so that a missing or unreadable file is not tried again at each
        // paint.
        readFor_ = room;
        image_ = {};
        if (!tables::fileExists(name_))
            return;
        QImageReader reader(qt(tables::pathText(tables::resolvePath(name_))));
        reader.setDecideFormatFromContent(true);
        reader.setAutoTransform(true);
        // Scaling comes before the turn. For a room of 300 x 160, a 400 x 300 image to be turned
        // is fitted into 160 x 300, giving 160 x 120, and ends as 120 x 160.
        if (reader.transformation() & QImageIOHandler::TransformationRotate90)
            room.transpose();
        reader.setScaledSize(reader.size().scaled(room, Qt::KeepAspectRatio));
        image_ = reader.read();
        image_.setDevicePixelRatio(devicePixelRatio());
    }

    std::string name_;
    QSize readFor_;
    QImage image_;
};

} // namespace

Item picture(const std::string& source, int width, int height) {
    return {[=](Form& form) {
        auto* view = new Picture(width, height);
        form.onRefresh([&form, view, source] {
            view->setFile(qt(form.workspace().text(source)).trimmed().toStdString());
        });
        return Piece{.widget = view, .wide = true, .tall = true, .whole = true};
    }};
}

} // namespace forms
