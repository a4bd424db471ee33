#pragma once

#include "platform/tables/paths.hpp"

#include <QImage>

namespace reports {

/// The picture, upright and reduced in proportion to fit `room`. Null when the file is missing or damaged.
QImage readPicture(const tables::Path& file, QSize room);

} // namespace reports
