#pragma once

#include "platform/reports/workbook/bytes.hpp"

namespace reports {

/// A compound file that holds one stream. The stream may gain zeros at its end.
Bytes compoundFile(std::u16string_view streamName, const Bytes& stream);

} // namespace reports
