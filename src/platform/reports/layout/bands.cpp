/*
 * Turns texts and values into strips of fills, pictures and placed text, measured in points from
 * each strip's top left corner. Page headers, footers and headings are written straight into one
 * strip, while list lines, totals and card rows go through `cells`, steered by a `Look`. `cells`
 * divides the width, breaks the values into lines, settles the heights and then has `frame` add
 * the shading and ruling. Text reaches a strip through `write`, which makes it fit its span.
 * Nothing is remembered between calls but the page width and the typeface.
 */
#include "platform/reports/layout/bands.hpp"

#include "platform/reports/number_format.hpp"

#include <algorithm>

namespace reports {
namespace {

using tables::Value;

constexpr QRgb accent = 0x1F3A5F;
constexpr QRgb tint = 0xE6ECF4;
constexpr QRgb grey = 0x555D68;
constexpr QRgb ruling = 0xB4BBC5;

constexpr TextStyle plain{8};
constexpr TextStyle small{6.5, false, grey};
constexpr TextStyle marginal{8, false, grey};

constexpr double hairline = 0.5;
constexpr double padding = 3;
constexpr double captionHeight = 7.5;
// Line height as a multiple of the type size: text of 8 points takes 9.6.
constexpr double leading = 1.2;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The four lines are thin fills inside the area, so the outline takes no room beyond it.
void outline(Drawing& drawing, const QRectF& area, QRgb ink) {
    drawing.fills.push_back({{area.left(), area.top(), area.width(), hairline}, ink});
    drawing.fills.push_back({{area.left(), area.bottom() - hairline, area.width(), hairline}, ink});
    drawing.fills.push_back({{area.left(), area.top(), hairline, area.height()}, ink});
    drawing.fills.push_back({{area.right() - hairline, area.top(), hairline, area.height()}, ink});
}

// Cells with choices count too, since their value is empty.
bool hasRoomToWrite(const Row& row) {
    return std::ranges::any_of(row.cells, [](const Cell& cell) { return cell.value.empty(); });
}

} // namespace

// How `cells` and `frame` set a row; the defaults give a plain list line without uprights or
// shading.
struct Bands::Look {
    TextStyle style = plain;
    double squeeze = 1.2;   ///< a text up to so much wider than its cell is set smaller, not broken in two
    bool captioned = false; ///< each value stands under its caption
    bool boxed = false;     ///< with upright lines between the cells
    bool shaded = false;    ///< and undivided, under a strong line
};

double heightOf(const Band& band) {
    double height = 0;
    for (const Strip& strip : band)
        height += strip.height;
    return height;
}

Strip Bands::pageHeader(const Headings& headings) const {
    constexpr double dateWidth = 60;
    Strip strip{.height = 38};
    write(strip, qt(headings.owner), {9, true, grey}, {0, width_ - dateWidth}, 8);
    write(strip, qt(headings.date), {9, false, grey}, {width_ - dateWidth, dateWidth}, 8, Qt::AlignRight);
    write(strip, qt(headings.title), {15, true, accent}, {0, width_}, 27);
    // The title's baseline is at 27 and the subtitle's at 41, below the usual 38, hence the 12
    // more.
    if (!headings.subtitle.empty()) {
        write(strip, qt(headings.subtitle), {9, false, accent}, {0, width_}, 41);
        strip.height += 12;
    }
    return strip;
}

Strip Bands::pageFooter(const std::string& title, int page, int pages) const {
    constexpr double numberWidth = 100;
    Strip strip{.height = 18};
    strip.drawing.fills.push_back({{0, 6, width_, hairline}, grey});
    write(strip, qt(title), marginal, {0, width_ - numberWidth}, 16);
    write(strip, QString("Page %1 of %2").arg(page).arg(pages), marginal, {width_ - numberWidth, numberWidth},
          16, Qt::AlignRight);
    return strip;
}

Strip Bands::groupHeading(const std::string& text) const {
    Strip strip{.height = 22};
    write(strip, qt(text), {10.5, true, accent}, {0, width_}, 16);
    strip.drawing.fills.push_back({{0, strip.height - hairline, width_, hairline}, ruling});
    return strip;
}

Strip Bands::section(const std::string& text) const {
    Strip strip{.height = 17};
    write(strip, qt(text), {8, true, accent}, {0, width_}, 13);
    strip.drawing.fills.push_back({{0, strip.height - hairline, width_, hairline}, ruling});
    return strip;
}

// The captions go in as if they were the row's values. The cells keep their format, which sets a
// head to the right like the numbers below it, but lose their choices, whose boxes would otherwise
// be drawn in the head as well.
Band Bands::columnHeads(const Row& columns) const {
    Row row{columns.cells};
    Values captions;
    for (Cell& cell : row.cells) {
        captions.emplace_back(cell.caption);
        cell.choices.clear();
    }
    return cells(row, captions, {.style = {7.5, true, accent}, .squeeze = 1, .shaded = true});
}

// Uprights are drawn just where some cell is left blank, to show the room there is to write in.
Band Bands::line(const Row& columns, const Values& values) const {
    return cells(columns, values, {.boxed = hasRoomToWrite(columns)});
}

Band Bands::totalLine(const Row& columns, const std::string& label, const Values& totals) const {
    Row row{{Cell{.width = 0}}};
    Values values{label};
    for (std::size_t i = 0; i < columns.cells.size(); ++i) {
        const Cell& cell = columns.cells[i];
        // While the label is the one cell in the new row, untotalled columns widen it. After the
        // first total they become cells of their own, so that later totals stay under their
        // columns. With widths 2, 1, 1, 1 and the third column totalled, the label gets 3, the
        // total 1 and the last cell 1.
        if (row.cells.size() == 1 && !cell.totalled) {
            row.cells.front().width += cell.width;
        } else {
            row.cells.push_back({.width = cell.width, .format = cell.format});
            values.push_back(totals[i]);
        }
    }
    return cells(row, values, {.style = {8, true}, .shaded = true});
}

Band Bands::cardHeading(const Row& row, const Values& values) const {
    return cells(row, values, {.style = {9, true}, .captioned = true, .boxed = true, .shaded = true});
}

Band Bands::cardRow(const Row& row, const Values& values) const {
    return cells(row, values, {.style = {8.5}, .captioned = true, .boxed = true});
}

Band Bands::pictures(const std::vector<CaptionedPicture>& pictures, std::size_t across) const {
    constexpr double gap = 6;
    // The gaps lie between the pictures, not at the edges: 540 points with 2 across give (540 - 6)
    // / 2 = 267 for each, and a height of 200.25.
    const double width = (width_ - gap * (across - 1)) / across;
    const double height = width * 3 / 4;
    Band band;
    // Counts the entries that are drawn, so a skipped one leaves no hole and starts no strip.
    std::size_t placed = 0;
    for (const auto& [file, caption] : pictures) {
        if (file.empty() && caption.empty())
            continue;
        if (placed % across == 0)
            band.emplace_back();
        Strip& strip = band.back();
        const QRectF area((width + gap) * (placed++ % across), gap, width, height);
        outline(strip.drawing, area, ruling);
        if (!file.empty())
            strip.drawing.pictures.push_back({area, file});
        double baseline = area.bottom() + 1;
        for (const QString& line : typeface_.wrap(qt(caption), plain, width)) {
            baseline += plain.size * leading;
            write(strip, line, plain, {area.left(), width}, baseline, Qt::AlignHCenter);
        }
        // The strip grows to the longest caption in it, so the next row of pictures starts clear
        // of them all.
        strip.height = std::max(strip.height, baseline + gap);
    }
    return band;
}

// Cell widths are shares of their sum, whatever that is: 1, 2 and 1 on a page 540 wide give 135,
// 270 and 135.
std::vector<Bands::Span> Bands::spansOf(const Row& row) const {
    double sum = 0;
    for (const Cell& cell : row.cells)
        sum += cell.width;
    std::vector<Span> spans;
    double left = 0;
    for (const Cell& cell : row.cells) {
        spans.push_back({left, width_ * cell.width / sum});
        left += spans.back().width;
    }
    return spans;
}

std::vector<QString> Bands::linesOf(const Cell& cell, const Value& value, const Look& look,
                                    double room) const {
    // A number with a format, and below any other value that isn't text, stays on one line, which
    // `write` makes smaller if it is too wide.
    if (value.type() == Value::Type::Number && !cell.format.empty())
        return {qt(formatNumber(value.number(), cell.format))};
    const QString text = qt(value.display());
    if (value.type() != Value::Type::Text)
        return {text};
    // The first try allows the text some excess. With room for 100 and a squeeze of 1.2, a text
    // 115 wide stays on one line and `write` shrinks it to 100; one 130 wide is broken again at
    // 100, in its full size.
    std::vector<QString> lines = typeface_.wrap(text, look.style, room * look.squeeze);
    return lines.size() <= 1 ? lines : typeface_.wrap(text, look.style, room);
}

// Each line of text is a strip, so that a long memo can run on over the page's end.
Band Bands::cells(const Row& row, const Values& values, const Look& look) const {
    const std::vector<Span> spans = spansOf(row);
    const double lineHeight = look.style.size * leading;
    const double ascent = look.style.size * 0.9;
    const double top = padding + (look.captioned ? captionHeight : 0);

    // The first strip exists before any value is looked at, so a row of blanks still has the
    // height of one line.
    Band band{{.height = top + lineHeight}};
    for (std::size_t i = 0; i < row.cells.size(); ++i) {
        const Cell& cell = row.cells[i];
        const Span span{spans[i].left + padding, spans[i].width - 2 * padding};
        // A format puts the cell to the right, its caption included, even when the value is no
        // number.
        const Qt::Alignment alignment = cell.format.empty() ? Qt::AlignLeft : Qt::AlignRight;
        if (look.captioned)
            write(band.front(), qt(cell.caption), small, span, top - 2.5, alignment);
        writeChoices(band.front(), cell.choices, span, top + ascent + 1);

        const std::vector<QString> lines = linesOf(cell, values[i], look, span.width);
        // The cell with the most lines decides the number of strips; shorter cells leave theirs
        // empty further down.
        band.resize(std::max(band.size(), lines.size()), {.height = lineHeight});
        // Just the first strip has the padding and caption above its text; the others begin with
        // the text itself.
        for (std::size_t n = 0; n < lines.size(); ++n)
            write(band[n], lines[n], look.style, span, (n == 0 ? top : 0) + ascent, alignment);
    }
    // The last strip takes up what is missing from the row's least height, or 2 points if that is
    // more. A card row with three lines of 8.5 points has strips of 20.7, 10.2 and 10.2, so a
    // height of 50 adds 8.9, and no set height adds 2.
    band.back().height += std::max(padding - 1, row.height - heightOf(band));
    frame(band, spans, look);
    return band;
}

// Needs the final heights, so it comes last in `cells`.
void Bands::frame(Band& band, const std::vector<Span>& spans, const Look& look) const {
    if (look.shaded) {
        // The strips are merged into one, which `Flow` can't divide. The tint goes in ahead of
        // their own fills, such as the boxes of choices.
        Strip whole{.height = heightOf(band)};
        whole.drawing.fills = {{{0, 0, width_, whole.height}, tint}, {{0, 0, width_, 2 * hairline}, accent}};
        double top = 0;
        for (const Strip& strip : band) {
            whole.drawing.add(strip.drawing, {0, top});
            top += strip.height;
        }
        band = {std::move(whole)};
    }
    if (look.boxed) {
        // Uprights start below the strong line, if there is one, and are drawn in each strip so
        // that they go on when the band runs over to another page.
        const double top = look.shaded ? 2 * hairline : 0;
        for (Strip& strip : band) {
            for (const Span& span : spans)
                strip.drawing.fills.push_back({{span.left, top, hairline, strip.height - top}, ruling});
            strip.drawing.fills.push_back({{width_ - hairline, top, hairline, strip.height - top}, ruling});
        }
    }
    band.back().drawing.fills.push_back({{0, band.back().height - hairline, width_, hairline}, ruling});
}

// Spreads the choices over the span by sharing out what their boxes and texts leave free. In 100
// points, texts 20 and 30 wide leave 100 - 29.5 - 39.5 = 31, so they get 45 and 55. If they need
// too much, `spare` is negative, each gets less than its text needs, and `write` sets it smaller.
// Without choices neither loop runs, nor the division.
void Bands::writeChoices(Strip& strip, const std::vector<std::string>& choices, Span span,
                         double baseline) const {
    constexpr double box = 7;
    constexpr double indent = box + 2.5;
    double spare = span.width;
    for (const std::string& choice : choices)
        spare -= indent + typeface_.width(qt(choice), plain);
    for (const std::string& choice : choices) {
        const double width = indent + typeface_.width(qt(choice), plain) + spare / choices.size();
        outline(strip.drawing, {span.left, baseline - box + 0.5, box, box}, grey);
        write(strip, qt(choice), plain, {span.left + indent, width - indent}, baseline);
        span.left += width;
    }
}

void Bands::write(Strip& strip, const QString& text, const TextStyle& style, Span span, double baseline,
                  Qt::Alignment alignment) const {
    if (text.isEmpty())
        return;
    const TextStyle fitted = typeface_.fitted(text, style, span.width);
    // Measured after fitting. A text 40 wide in a span of 100 moves 60 for the right and 30 for
    // the centre.
    if (alignment != Qt::AlignLeft)
        span.left += (span.width - typeface_.width(text, fitted)) / (alignment == Qt::AlignRight ? 1 : 2);
    strip.drawing.texts.push_back({{span.left, baseline}, text, fitted});
}

} // namespace reports
