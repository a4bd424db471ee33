/*
 * Turns styles, texts, cells and page settings into BIFF8 records, each an id, a length and a
 * body. The functions keep no state, so the caller must join the records in the order that the
 * format asks for. Numbers link them: a cell names an extended format, which names a font and a
 * number format, and a text cell names a place in the text table. The functions styles and cell
 * must therefore count from the same constants.
 */
#include "platform/reports/workbook/records.hpp"

#include <QString>

#include <algorithm>

namespace reports::biff {
namespace {

enum class Id : std::uint16_t {
    Formula = 0x06,
    End = 0x0A,
    Header = 0x14,
    Footer = 0x15,
    ExternSheet = 0x17,
    Name = 0x18,
    Selection = 0x1D,
    DateMode = 0x22,
    Font = 0x31,
    Continue = 0x3C,
    Window1 = 0x3D,
    CodePage = 0x42,
    ColumnInfo = 0x7D,
    SheetFlags = 0x81,
    CentreAcross = 0x83,
    CentreDown = 0x84,
    BoundSheet = 0x85,
    Setup = 0xA1,
    ExtendedFormat = 0xE0,
    TextTable = 0xFC,
    TextCell = 0xFD,
    SupportingBook = 0x1AE,
    Dimensions = 0x200,
    Blank = 0x201,
    Number = 0x203,
    Window2 = 0x23E,
    Style = 0x293,
    Format = 0x41E,
    Begin = 0x809,
};

// The most that a record's body may hold; textTable splits what is longer over Continue records.
constexpr std::size_t longestRecord = 8224;
constexpr std::size_t longestHeader = 255;
constexpr int wideCharacters = 1;

// Readers take the first fonts, number formats and extended formats to be the built-in ones.
constexpr std::size_t builtInFonts = 4;
constexpr std::size_t firstOwnFont = 5; // no font has the number 4
constexpr std::size_t firstOwnFormat = 164;
constexpr std::size_t firstCellFormat = 15;

Bytes record(Id id, const Bytes& body = {}) {
    return Bytes().u16(static_cast<std::uint16_t>(id)).u16(body.size()).add(body);
}

Bytes shortText(std::u16string_view text) {
    return Bytes().u8(text.size()).u8(wideCharacters).utf16(text);
}

Bytes longText(std::u16string_view text) {
    return Bytes().u16(text.size()).u8(wideCharacters).utf16(text);
}

Bytes font(const CellStyle& style) {
    Bytes body;
    // The height is in twentieths of a point: 10 points give 200.
    body.u16(style.size * 20).u16(0).u16(0x7FFF).u16(style.bold ? 700 : 400).padTo(14);
    return record(Id::Font, body.add(shortText(u"Arial")));
}

Bytes extendedFormat(std::size_t font, std::size_t format, int kind, int alignment, int ownParts) {
    Bytes body;
    body.u16(font).u16(format).u16(kind).u8(alignment).u16(0).u8(ownParts).padTo(18);
    return record(Id::ExtendedFormat, body.u16(0x20C0)); // no borders, the default colours
}

/// The number of a format that every reader knows.
std::optional<std::size_t> builtInFormat(std::string_view format) {
    static constexpr std::pair<std::string_view, std::size_t> known[] = {
        {"General", 0}, {"0", 1}, {"0.00", 2}, {"#,##0", 3}, {"#,##0.00", 4}, {"@", 49}};
    for (const auto& [text, number] : known)
        if (text == format)
            return number;
    return std::nullopt;
}

/// A name of the sheet that stands for its cells from A1 to the given one.
Bytes builtInName(int name, int rows, int columns) {
    // The ends are inclusive and count from 0, so 5 rows by 3 columns end at 4 and 2.
    const Bytes area = Bytes().u8(0x3B).u16(0).u16(0).u16(rows - 1).u16(0).u16(columns - 1);
    Bytes body;
    body.u16(0x20).u8(0).u8(1).u16(area.size()).u16(0).u16(1).padTo(15);
    return record(Id::Name, body.u8(name).add(area));
}

/// "&" begins a code in a header, so the text's own are doubled. What has no room is left off.
Bytes margin(Id id, std::string_view left, std::u16string_view right = {}) {
    std::u16string text = left.empty() ? u"" : u"&L";
    for (const char16_t unit : utf16(left)) {
        // Two units must be free, since a doubled ampersand may not be split, and the right part
        // is kept whole. R&D becomes &LR&&D.
        if (text.size() + 2 + right.size() > longestHeader)
            break;
        text.append(unit == u'&' ? 2 : 1, unit);
    }
    text += right;
    return record(id, text.empty() ? Bytes() : longText(text));
}

Bytes cell(const Place& place) {
    // Style 2 becomes extended format 17, as the 15 built-in ones come first.
    return Bytes().u16(place.row - 1).u16(place.column - 1).u16(firstCellFormat + place.style);
}

} // namespace

std::u16string utf16(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU16String();
}

Bytes begin(Stream stream) {
    return record(Id::Begin,
                  Bytes().u16(0x600).u16(static_cast<int>(stream)).u16(0x0DBB).u16(1996).u32(0).u32(6));
}

Bytes end() {
    return record(Id::End);
}

Bytes workbookSettings() {
    Bytes window; // its place and size, scroll bars and tabs, and the one selected sheet
    window.u16(240).u16(120).u16(18000).u16(11000).u16(0x38).u16(0).u16(0).u16(1).u16(600);
    return record(Id::CodePage, Bytes().u16(1200))
        .add(record(Id::Window1, window))
        .add(record(Id::DateMode, Bytes().u16(0)));
}

// Writes a font and an extended format for each style, even where two styles have the same font,
// so that the style's index gives both numbers: style 2 has font 7 and extended format 17.
Bytes styles(const std::vector<CellStyle>& styles) {
    Bytes fonts;
    Bytes formats;
    Bytes extended;
    for (std::size_t i = 0; i < builtInFonts; ++i)
        fonts.add(font({}));
    for (std::size_t i = 0; i < firstCellFormat; ++i)
        extended.add(extendedFormat(0, 0, 0xFFF5, 0x20, i == 0 ? 0 : 0xF4));
    for (std::size_t i = 0; i < styles.size(); ++i) {
        const CellStyle& style = styles[i];
        // A format that is not built in is numbered by its style, so that no two styles clash:
        // style 2 gets 166.
        const std::size_t format = builtInFormat(style.format).value_or(firstOwnFormat + i);
        const int alignment = (style.rightAligned ? 3 : 0) | (style.wrapped ? 8 : 0); // and to the top
        fonts.add(font(style));
        if (format >= firstOwnFormat)
            formats.add(record(Id::Format, Bytes().u16(format).add(longText(utf16(style.format)))));
        extended.add(extendedFormat(firstOwnFont + i, format, 1, alignment, 0x1C));
    }
    return fonts.add(formats).add(extended).add(record(Id::Style, Bytes().u16(0x8000).u8(0).u8(0xFF)));
}

// The entry is equally long for any offset, so a caller can measure it before the offset is known.
Bytes sheetEntry(std::string_view name, std::size_t offset) {
    return record(Id::BoundSheet, Bytes().u32(offset).u16(0).add(shortText(utf16(name))));
}

Bytes printRanges(int rows, int columns, int titleRows) {
    constexpr int printArea = 6;
    constexpr int printTitles = 7;
    Bytes out = record(Id::SupportingBook, Bytes().u16(1).u16(0x401)); // this workbook itself
    // The names that follow refer to the sheet through this record, so it goes before them.
    out.add(record(Id::ExternSheet, Bytes().u16(1).padTo(8)));
    // An area has at least one cell; with 0 rows its end would be row -1.
    out.add(builtInName(printArea, std::max(rows, 1), std::max(columns, 1)));
    if (titleRows > 0)
        out.add(builtInName(printTitles, titleRows, Workbook::maxColumns));
    return out;
}

// The count in uses is of the cells that show a text, while texts holds each text once, in the
// order of the places that the text cells name.
Bytes textTable(const std::vector<std::u16string_view>& texts, std::size_t uses) {
    Bytes out;
    Bytes body = Bytes().u32(uses).u32(texts.size());
    const auto flush = [&] {
        out.add(record(out.size() == 0 ? Id::TextTable : Id::Continue, body));
        body = {};
    };
    // A text may run on into the next record, but its length stays with its first character.
    for (std::u16string_view text : texts) {
        // The length takes 2 bytes, the flag 1 and the first character 2.
        if (body.size() + 5 > longestRecord)
            flush();
        body.u16(text.size());
        while (true) {
            // The flag is repeated at the start of each record that goes on with a text.
            body.u8(wideCharacters);
            // Rounding down keeps the two bytes of a unit together: in a continued record 8223
            // bytes are left after the flag, which hold 4111 units.
            const std::u16string_view part = text.substr(0, (longestRecord - body.size()) / 2);
            body.utf16(part);
            text.remove_prefix(part.size());
            if (text.empty())
                break;
            flush();
        }
    }
    // Writes the last record, and an empty table when there are no texts.
    flush();
    return out;
}

Bytes pageSetup(const PageSetup& setup) {
    // With this flag readers fit the sheet to 1 page across and pagesTall down, instead of using
    // the scale of 100 percent.
    constexpr int fitToPages = 0x100;
    Bytes page;
    page.u16(static_cast<int>(setup.paper)).u16(100).u16(1).u16(1).u16(setup.pagesTall);
    page.u16(setup.landscape ? 0 : 2).u16(600).u16(600).f64(0.5).f64(0.5).u16(1);
    return record(Id::SheetFlags, Bytes().u16(0x04C1 | fitToPages))
        .add(margin(Id::Header, setup.leftHeader))
        .add(margin(Id::Footer, setup.leftFooter, u"&RPage &P of &N"))
        .add(record(Id::CentreAcross, Bytes().u16(1)))
        .add(record(Id::CentreDown, Bytes().u16(0)))
        .add(record(Id::Setup, page));
}

Bytes column(int column, double width, StyleId style) {
    Bytes body;
    // Widths are in 256ths of a character: 11.5 gives 2944. The cap keeps the number within its 16
    // bits.
    body.u16(column - 1).u16(column - 1).u16(static_cast<int>(std::min(width, 255.0) * 256));
    return record(Id::ColumnInfo, body.u16(firstCellFormat + style).u16(2).u16(0));
}

Bytes dimensions(int rows, int columns) {
    // The format wants the ends one past the last row and column, counted from 0, which is the
    // same as the counts themselves.
    return record(Id::Dimensions, Bytes().u32(0).u32(rows).u16(0).u16(columns).u16(0));
}

Bytes blankCell(const Place& place) {
    return record(Id::Blank, cell(place));
}

Bytes numberCell(const Place& place, double number) {
    return record(Id::Number, cell(place).f64(number));
}

Bytes textCell(const Place& place, std::size_t text) {
    return record(Id::TextCell, cell(place).u32(text));
}

// Adds up the column from firstRow to the row above the place, so firstRow must be less than the
// place's row. The result is stored beside the formula.
Bytes sumCell(const Place& place, int firstRow, double result) {
    constexpr int computeOnLoad = 2;
    const int relativeColumn = 0xC000 | (place.column - 1);
    Bytes tokens;
    // For a sum in row 6 from row 2, the area runs from 1 to 4, counted from 0.
    tokens.u8(0x25).u16(firstRow - 1).u16(place.row - 2).u16(relativeColumn).u16(relativeColumn); // the area
    tokens.u8(0x19).u8(0x10).u16(0);                                                              // its sum
    return record(Id::Formula,
                  cell(place).f64(result).u16(computeOnLoad).u32(0).u16(tokens.size()).add(tokens));
}

Bytes sheetWindow() {
    // The zeros of the padding serve as the row and column numbers of the selection.
    return record(Id::Window2, Bytes().u16(0x06B6).u32(0).u32(0x40).padTo(18))
        .add(record(Id::Selection, Bytes().u8(3).padTo(7).u16(1).padTo(15))); // A1 alone
}

} // namespace reports::biff
