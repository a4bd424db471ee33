#pragma once

#include "platform/tables/paths.hpp"

#include <QColor>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

// Every measure is in points, from the top left corner of the paper.
namespace reports {

struct TextStyle {
    double size = 8;
    bool bold = false;
    QRgb ink = 0x000000;

    bool operator==(const TextStyle&) const = default;
};

/// Marks on paper: a whole page, or a part of one.
struct Drawing {
    struct Fill {
        QRectF area;
        QRgb ink;
    };
    struct Text {
        QPointF baseline; ///< its left end
        QString text;
        TextStyle style;
    };
    /// Read only when it is painted, and fitted into its area in proportion.
    struct Picture {
        QRectF area;
        tables::Path file;
    };

    std::vector<Fill> fills;
    std::vector<Text> texts;
    std::vector<Picture> pictures;

    /// Adds the marks of `other`, moved by `offset`.
    void add(const Drawing& other, QPointF offset);
};

/// A report laid out once, for the preview, the printer and the PDF file alike. It has at least one page.
struct Pages {
    QString title;
    QSizeF paper;
    std::vector<Drawing> drawings;

    int count() const { return static_cast<int>(drawings.size()); }
    bool landscape() const { return paper.width() > paper.height(); }

    /// Paints a page, counted from 0, as large as it fits into `target`.
    void paint(int page, QPainter& painter, const QRectF& target) const;
};

} // namespace reports
