#pragma once

#include "platform/reports/pages.hpp"

#include <QFont>
#include <QFontMetricsF>

#include <array>

namespace reports {

/// Without hinting or kerning, so that a text is as wide as its characters together, on every device.
QFont reportFont(int pixelSize, bool bold);

/// Measures texts in the reports' font, in points.
class Typeface {
public:
    double width(QStringView text, const TextStyle& style) const;
    /// The style, in a smaller size if the text needs that to fit `room`.
    TextStyle fitted(QStringView text, TextStyle style, double room) const;
    /// The text's lines, broken between words, and within a word that is wider than `room`.
    std::vector<QString> wrap(QStringView text, const TextStyle& style, double room) const;

private:
    struct Weight {
        explicit Weight(bool bold);
        QFontMetricsF metrics;
        std::array<double, 256> common{};
    };

    double width(QChar character, const TextStyle& style) const;
    qsizetype lineLength(QStringView paragraph, const TextStyle& style, double room) const;

    Weight regular_{false};
    Weight bold_{true};
};

} // namespace reports
