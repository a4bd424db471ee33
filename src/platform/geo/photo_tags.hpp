#pragma once

#include "platform/geo/position.hpp"
#include "platform/tables/date.hpp"
#include "platform/tables/paths.hpp"

#include <optional>
#include <string>

namespace geo {

/// What a photograph's EXIF tags tell of when and where it was taken.
struct PhotoTags {
    /// The day of "DateTime": nothing without that tag, the empty date when it names no day.
    std::optional<tables::Date> date;
    /// Nothing unless both "GPSLatitude" and "GPSLongitude" hold an angle that exists on the earth.
    std::optional<Position> position;
    /// Why the tags could not be read, when they could not and gave no position; empty otherwise. Of a
    /// damaged file the date is read where it can be, but never a position.
    std::string damage;

    /// The GPS date that a record takes with this photograph's position: the photograph's date, or else the
    /// one `recorded` so far, but never a day before `today`.
    tables::Date gpsDate(tables::Date recorded, tables::Date today) const;
};

/// A file that is missing, damaged or no photograph says so in `damage`.
PhotoTags readPhotoTags(const tables::Path& file);

} // namespace geo
