/*
 * Measures text at one large size and scales the widths to the style asked for. Fitting and
 * wrapping both take a text's width as the plain sum of its characters' widths, which is why the
 * font has no kerning, shaping or hinting. wrap asks lineLength for one line at a time and carries
 * on with the rest.
 */
#include "platform/reports/layout/typeface.hpp"

#include <cmath>

namespace reports {
namespace {

constexpr int measuredSize = 1000;

} // namespace

QFont reportFont(int pixelSize, bool bold) {
    QFont font(QStringList{"Liberation Sans", "Arial"}); // the two have the same widths
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

Typeface::Weight::Weight(bool bold) : metrics(reportFont(measuredSize, bold)) {
    // Codes below the blank keep width 0.
    for (std::size_t code = ' '; code < common.size(); ++code)
        common[code] = metrics.horizontalAdvance(QChar(static_cast<char16_t>(code)));
}

double Typeface::width(QChar character, const TextStyle& style) const {
    const Weight& weight = style.bold ? bold_ : regular_;
    const double advance = character.unicode() < weight.common.size()
                               ? weight.common[character.unicode()]
                               : weight.metrics.horizontalAdvance(character);
    return advance * style.size / measuredSize;
}

double Typeface::width(QStringView text, const TextStyle& style) const {
    double sum = 0;
    for (const QChar character : text)
        sum += width(character, style);
    return sum;
}

TextStyle Typeface::fitted(QStringView text, TextStyle style, double room) const {
    // Rounded down to a tenth, so that rounding never widens the text past the room: size 12 with
    // 100 needed and 83 there gives 99.6, then 99, then 9.9.
    if (const double needed = width(text, style); needed > room)
        style.size = std::floor(10 * style.size * room / needed) / 10;
    return style;
}

std::vector<QString> Typeface::wrap(QStringView text, const TextStyle& style, double room) const {
    QString plain = text.trimmed().toString().replace(u"\r\n"_qs, u"\n"_qs);
    if (plain.isEmpty())
        return {};
    // lineLength breaks only at a plain blank, so a tab has to become one.
    for (QChar& character : plain)
        if (character.category() == QChar::Other_Control)
            character = character == u'\r' || character == u'\n' ? u'\n' : u' ';

    std::vector<QString> lines;
    for (QStringView rest : plain.tokenize(u'\n')) {
        // Runs at least once, so an empty line within the text is kept.
        do {
            const qsizetype length = lineLength(rest, style, room);
            lines.push_back(rest.first(length).toString());
            rest = rest.sliced(length).trimmed();
        } while (!rest.isEmpty());
    }
    return lines;
}

qsizetype Typeface::lineLength(QStringView paragraph, const TextStyle& style, double room) const {
    qsizetype lastBlank = 0;
    for (qsizetype at = 0; at < paragraph.size(); ++at) {
        if (paragraph[at] == u' ')
            lastBlank = at;
        room -= width(paragraph[at], style);
        // The first character is taken even when it does not fit, or wrap would never end. With
        // room for four equal characters, "ab cd" overflows at 4 and breaks at the blank at 2.
        if (room < 0 && at > 0)
            return lastBlank > 0 ? lastBlank : at;
    }
    return paragraph.size();
}

} // namespace reports
