/*
 * Writes small input files for tests: a JPEG that is first saved plain and then given its metadata
 * in a second pass, and a shapefile of points.
 */
#include "support/geo/sample_files.hpp"

#include <QImage>

#include <exiv2/exiv2.hpp>
#include <shapefil.h>

namespace support {

void writePhotograph(const tables::Path& file, const Photograph& tags) {
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    picture.save(QString::fromStdString(file.string()), "JPEG");

    Exiv2::ExifData exif;
    // "N 41/1 24/1 122/10" is cut by position: the first character becomes the Ref tag, and the
    // text from index 2 is read as three rationals, here 41 degrees, 24 minutes and 12.2 seconds.
    const auto addAngle = [&](const std::string& key, const std::string& angle) {
        if (angle.empty())
            return;
        exif[key + "Ref"] = angle.substr(0, 1);
        // The value is created by hand because assigning text would give it the tag's standard
        // type, and signed rationals could not be written.
        const auto value =
            Exiv2::Value::create(tags.signedRationals ? Exiv2::signedRational : Exiv2::unsignedRational);
        value->read(angle.substr(2));
        exif.add(Exiv2::ExifKey(key), value.get());
    };
    addAngle("Exif.GPSInfo.GPSLatitude", tags.latitude);
    addAngle("Exif.GPSInfo.GPSLongitude", tags.longitude);
    if (!tags.dateTime.empty())
        exif["Exif.Image.DateTime"] = tags.dateTime;
    exif["Exif.Image.Orientation"] = static_cast<std::uint16_t>(tags.orientation);

    const auto image = Exiv2::ImageFactory::open(file.string());
    image->setExifData(exif);
    image->writeMetadata();
}

void writeShapefile(const tables::Path& file, const std::vector<Vertex>& points) {
    // A bare file name has an empty parent path; making it absolute first gives a folder that can
    // be created.
    std::filesystem::create_directories(std::filesystem::absolute(file).parent_path());
    SHPHandle shapes = SHPCreate(file.string().c_str(), SHPT_POINT);
    for (const Vertex& point : points) {
        SHPObject* shape = SHPCreateSimpleObject(SHPT_POINT, 1, &point.x, &point.y, nullptr);
        // Index -1 appends the shape as a new record.
        SHPWriteObject(shapes, -1, shape);
        SHPDestroyObject(shape);
    }
    SHPClose(shapes);
}

} // namespace support
