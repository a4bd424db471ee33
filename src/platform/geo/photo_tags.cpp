#include "platform/geo/photo_tags.hpp"

#include "platform/tables/text.hpp"

#include <QFile>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace geo {
namespace {

using tables::roundTo;

const Exiv2::Value* findTag(const Exiv2::ExifData& tags, const std::string& key) {
    const auto tag = tags.findKey(Exiv2::ExifKey(key));
    return tag == tags.end() || tag->count() == 0 ? nullptr : &tag->value();
}

/// Nothing for a part that is absent or has the denominator 0, which cameras write for "unknown".
std::optional<double> partOf(const Exiv2::Value& angle, int index) {
    if (index >= static_cast<int>(angle.count()))
        return std::nullopt;
    const auto [numerator, denominator] = angle.toRational(index);
    if (denominator == 0)
        return std::nullopt;
    if (angle.typeId() == Exiv2::unsignedRational) // toRational has squeezed these into signed numbers
        return static_cast<double>(static_cast<std::uint32_t>(numerator)) /
               static_cast<std::uint32_t>(denominator);
    return static_cast<double>(numerator) / denominator;
}

/// The steps of rounding are those by which the positions already in the tables were worked out.
double decimalDegrees(double degrees, double minutes, double seconds) {
    const auto size = [](double part) { return roundTo(std::abs(part), 2); };
    return roundTo(size(degrees) + roundTo(size(minutes) / 60, 5) + roundTo(size(seconds) / 3600, 5), 5);
}

std::optional<double> coordinate(const Exiv2::ExifData& tags, const std::string& key, char negativeSide,
                                 double limit) {
    const Exiv2::Value* angle = findTag(tags, key);
    const auto degrees = angle ? partOf(*angle, 0) : std::nullopt;
    if (!degrees)
        return std::nullopt;
    const double size =
        decimalDegrees(*degrees, partOf(*angle, 1).value_or(0), partOf(*angle, 2).value_or(0));
    if (size > limit)
        return std::nullopt;
    const Exiv2::Value* side = findTag(tags, key + "Ref");
    const bool negative = *degrees < 0 || (side && side->toString().starts_with(negativeSide));
    return negative ? -size : size;
}

/// The day of "YYYY:MM:DD hh:mm:ss".
tables::Date dayOf(std::string stamp) {
    stamp.resize(10, ' ');
    const auto number = [&](std::size_t from, std::size_t count) {
        return static_cast<int>(tables::val(stamp.substr(from, count)));
    };
    return tables::Date::checked(number(0, 4), number(5, 2), number(8, 2)).value_or(tables::Date());
}

PhotoTags interpret(const Exiv2::ExifData& tags) {
    PhotoTags photo;
    if (const Exiv2::Value* stamp = findTag(tags, "Exif.Image.DateTime"))
        photo.date = dayOf(stamp->toString());
    const auto latitude = coordinate(tags, "Exif.GPSInfo.GPSLatitude", 'S', 90);
    const auto longitude = coordinate(tags, "Exif.GPSInfo.GPSLongitude", 'W', 180);
    if (latitude && longitude)
        photo.position = Position{*latitude, *longitude};
    return photo;
}

std::optional<tables::Date> dateIn(const QByteArray& block) {
    try {
        Exiv2::ExifData salvaged;
        Exiv2::ExifParser::decode(salvaged, reinterpret_cast<const Exiv2::byte*>(block.data()),
                                  static_cast<std::uint32_t>(block.size()));
        if (const Exiv2::Value* stamp = findTag(salvaged, "Exif.Image.DateTime"))
            return dayOf(stamp->toString());
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

/// The date in the EXIF block of a JPEG file whose tags the library could not read as a whole, as far as
/// they go. When the block's header does not say in which order its numbers are written, both are tried,
/// and the one that gives a day is taken.
std::optional<tables::Date> salvagedDate(const QByteArray& bytes) {
    constexpr qsizetype header = 4; // the marker of the segment and its length
    const qsizetype start = bytes.indexOf(QByteArray("Exif\0\0", 6));
    if (start < header || bytes.mid(start - header, 2) != "\xFF\xE1")
        return std::nullopt;
    const auto length = static_cast<qsizetype>((static_cast<unsigned char>(bytes[start - 2]) << 8) |
                                               static_cast<unsigned char>(bytes[start - 1]));
    const qsizetype tags = start + 6;
    const qsizetype end = std::min(start - 2 + length, bytes.size());
    if (end <= tags)
        return std::nullopt;
    const QByteArray block = bytes.mid(tags, end - tags);
    const QByteArray intel("II*\0", 4);
    const QByteArray motorola("MM\0*", 4);
    if (block.startsWith(intel) || block.startsWith(motorola) || block.size() < intel.size())
        return dateIn(block);
    for (const QByteArray& order : {intel, motorola})
        if (const auto date = dateIn(QByteArray(block).replace(0, order.size(), order));
            date && !date->empty())
            return date;
    return std::nullopt;
}

/// Collects what the library reports of the directories that hold the date and the position, which it has
/// left unread, while it lives. Those of a camera maker's own notes do not count. The library says nothing
/// itself.
class LibraryErrors {
public:
    explicit LibraryErrors(std::string& errors) {
        Exiv2::LogMsg::setLevel(Exiv2::LogMsg::error);
        Exiv2::LogMsg::setHandler(&LibraryErrors::note);
        errors_ = &errors;
    }
    ~LibraryErrors() { errors_ = nullptr; }
    LibraryErrors(const LibraryErrors&) = delete;
    LibraryErrors& operator=(const LibraryErrors&) = delete;

private:
    static void note(int level, const char* text) {
        const std::string error = tables::trimRight(text);
        const auto concerns = [&error](const std::string& directory) {
            const auto at = error.find("irectory " + directory);
            const std::size_t end = at + 9 + directory.size();
            return at != std::string::npos && (end == error.size() || !std::isalnum(error[end]));
        };
        if (level >= Exiv2::LogMsg::error && errors_ && errors_->empty() &&
            (concerns("Image") || concerns("Photo") || concerns("GPSInfo")))
            *errors_ = error;
    }

    static thread_local std::string* errors_;
};

thread_local std::string* LibraryErrors::errors_ = nullptr;

} // namespace

tables::Date PhotoTags::gpsDate(tables::Date recorded, tables::Date today) const {
    return std::max(date.value_or(recorded), today);
}

PhotoTags readPhotoTags(const tables::Path& file) {
    // The library gets bytes, not the name, which it would fetch if that looked like a web address.
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {.damage = "the file cannot be opened: " + in.errorString().toStdString()};
    const QByteArray bytes = in.readAll();
    std::string errors;
    const LibraryErrors noted(errors);
    try {
        const auto image =
            Exiv2::ImageFactory::open(reinterpret_cast<const Exiv2::byte*>(bytes.data()), bytes.size());
        image->readMetadata();
        PhotoTags photo = interpret(image->exifData());
        if (!photo.position)
            photo.damage = errors;
        if (!photo.date && !photo.damage.empty())
            photo.date = salvagedDate(bytes);
        return photo;
    } catch (const std::exception& refusal) {
        return {.date = salvagedDate(bytes), .damage = refusal.what()};
    }
}

} // namespace geo
