#pragma once

#include "platform/reports/definition.hpp"
#include "platform/reports/layout/typeface.hpp"
#include "platform/tables/value.hpp"

namespace reports {

/// A slice across the page that is never divided, drawn from its own top left corner.
struct Strip {
    Drawing drawing;
    double height = 0;
};

/// What belongs together: it goes on one page if it can, and is otherwise divided between its strips.
using Band = std::vector<Strip>;

double heightOf(const Band& band);

struct Headings {
    std::string owner;
    std::string date;
    std::string title;
    std::string subtitle;
};

struct CaptionedPicture {
    tables::Path file;
    std::string caption;
};

/// The look of every report: makes the bands for a page of a given width. No text leaves its cell; words
/// go on to further lines, and numbers and dates are set smaller.
class Bands {
public:
    /// One for each cell of a row.
    using Values = std::vector<tables::Value>;

    explicit Bands(double width) : width_(width) {}

    Strip pageHeader(const Headings& headings) const;
    Strip pageFooter(const std::string& title, int page, int pages) const;
    Strip groupHeading(const std::string& text) const;
    Strip section(const std::string& text) const;

    // A list.
    Band columnHeads(const Row& columns) const;
    Band line(const Row& columns, const Values& values) const;
    /// The label takes the room of the columns before the first that is totalled.
    Band totalLine(const Row& columns, const std::string& label, const Values& totals) const;

    // A card.
    Band cardHeading(const Row& row, const Values& values) const;
    Band cardRow(const Row& row, const Values& values) const;

    /// In rows of `across`; an entry without a file or a caption takes no place.
    Band pictures(const std::vector<CaptionedPicture>& pictures, std::size_t across) const;

private:
    struct Look;
    struct Span {
        double left;
        double width;
    };

    std::vector<Span> spansOf(const Row& row) const;
    std::vector<QString> linesOf(const Cell& cell, const tables::Value& value, const Look& look,
                                 double room) const;
    Band cells(const Row& row, const Values& values, const Look& look) const;
    void frame(Band& band, const std::vector<Span>& spans, const Look& look) const;
    void writeChoices(Strip& strip, const std::vector<std::string>& choices, Span span,
                      double baseline) const;
    /// On one line, smaller if need be.
    void write(Strip& strip, const QString& text, const TextStyle& style, Span span, double baseline,
               Qt::Alignment alignment = Qt::AlignLeft) const;

    double width_;
    Typeface typeface_;
};

} // namespace reports
