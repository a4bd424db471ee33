/*
 * Decodes UTF-8 by length, so the view needs no terminator.
 */
#pragma once

#include <QString>

#include <string_view>

namespace forms {

inline QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace forms
