/*
 * Collects a sheet row by row and writes it as a workbook file. Each cell becomes a finished
 * record in cells_ at once, while the styles, the different texts, and the width and numbers of
 * each column are kept beside it. The rest is built in save, since widths, row count and text
 * table are known only after the last row. A column's style has to be set before the rows that are
 * to take it.
 */
#include "platform/reports/workbook/workbook.hpp"

#include "platform/reports/error.hpp"
#include "platform/reports/number_format.hpp"
#include "platform/reports/workbook/compound_file.hpp"
#include "platform/reports/workbook/records.hpp"
#include "platform/tables/files/whole_file.hpp"

#include <algorithm>
#include <numeric>

namespace reports {
namespace {

using tables::Value;

constexpr std::size_t longestText = 32767;
constexpr double widestWrapped = 60;
constexpr double columnPadding = 1.5;

/// Days since the sheet's day 0. Its calendar is wrong before March 1900, and has no earlier years.
std::optional<double> serialOf(const Value& value) {
    constexpr double millisecondsPerDay = 86'400'000;
    if (value.date() < tables::Date(1900, 3, 1))
        return std::nullopt;
    // 1 March 1900 gives 61, and a time of noon adds 0.5.
    const double days = value.date().julian() - tables::Date(1899, 12, 30).julian();
    return value.type() == Value::Type::Date ? days
                                             : days + value.dateTime().milliseconds / millisecondsPerDay;
}

/// In digits of the default font, and rather too wide than too narrow.
double widthOf(std::string_view text, const CellStyle& style) {
    double width = 0;
    // Goes by bytes, so a letter that takes two in UTF-8 counts twice. Mr gives 1.7 + 1 = 2.7, and
    // 2.97 in bold of the default size.
    for (const char c : text)
        width += c == 'W' || c == 'M' || c == 'm' || c == '@' ? 1.7 : c >= 'A' && c <= 'Z' ? 1.3 : 1;
    width *= (style.bold ? 1.1 : 1) * style.size / CellStyle().size;
    return style.wrapped ? std::min(width, widestWrapped) : width;
}

} // namespace

Workbook::Workbook(std::string sheetName) : sheetName_(std::move(sheetName)) {}

// Equal styles share an id, which is the index in styles_, so the styles must keep their order.
StyleId Workbook::style(const CellStyle& style) {
    const StyleId id = std::ranges::find(styles_, style) - styles_.begin();
    if (id == styles_.size())
        styles_.push_back(style);
    return id;
}

void Workbook::setColumnStyle(int column, StyleId style) {
    columnAt(column).style = style;
}

void Workbook::addRow(const std::vector<SheetCell>& cells) {
    beginRow();
    int number = 0;
    for (const SheetCell& cell : cells) {
        // The call of put asks for this same column again, which adds none, so the reference
        // holds.
        Column& column = columnAt(++number);
        const StyleId style = cell.style.value_or(column.style);
        const std::string shown =
            std::visit([&](const auto& content) { return put(number, style, content); }, cell.content);
        column.width = std::max(column.width, widthOf(shown, styles_.at(style)));
    }
}

void Workbook::addTitle(const std::string& text, StyleId style) {
    beginRow();
    // Makes sure that a sheet of titles alone has a column. The width is left as it is, so a long
    // title does not widen it.
    columnAt(1);
    putText(1, style, text);
}

void Workbook::save(const tables::Path& file) const {
    tables::writeWholeFile(file, compoundFile(u"Workbook", globals().add(sheet())).data());
}

// Adds the columns up to this one where they are missing. That may move the others, so keep no
// reference over a call for a higher column.
Workbook::Column& Workbook::columnAt(int column) {
    if (column > maxColumns)
        throw Error("There are more columns than the 256 that a spreadsheet holds.");
    if (column > std::ssize(columns_))
        columns_.resize(column);
    return columns_.at(column - 1);
}

void Workbook::beginRow() {
    if (rows_ == maxRows)
        throw Error("There are more rows than the 65,536 that a spreadsheet holds.");
    ++rows_;
}

// Returns the text as shown, from which addRow takes the width. A date without a serial is written
// as text.
std::string Workbook::put(int column, StyleId style, const Value& value) {
    if (value.type() == Value::Type::Number) {
        putNumber(column, style, value.number());
        const std::string& format = styles_.at(style).format;
        return format == CellStyle().format ? value.display() : formatNumber(value.number(), format);
    }
    const bool dated = value.type() == Value::Type::Date || value.type() == Value::Type::DateTime;
    std::string shown = value.display();
    if (const std::optional<double> serial = dated ? serialOf(value) : std::nullopt)
        putNumber(column, style, *serial);
    else
        putText(column, style, shown);
    return shown;
}

std::string Workbook::put(int column, StyleId style, SumFrom sum) {
    // With no row above to add up, the formula's area would end before it starts, so a plain 0 is
    // written.
    if (sum.firstRow >= rows_)
        return put(column, style, Value(0));
    std::vector<double>& numbers = columnAt(column).numbers;
    // Rows without a number count as 0. A sum in row 5 from row 2 adds the indexes 1 to 3, which
    // are the rows 2 to 4.
    numbers.resize(rows_ - 1);
    const double result = std::accumulate(numbers.begin() + (sum.firstRow - 1), numbers.end(), 0.0);
    // The result becomes this row's number, so that a later sum over the row includes it, as the
    // sheet's own formula does.
    numbers.push_back(result);
    cells_.add(biff::sumCell({rows_, column, style}, sum.firstRow, result));
    return formatNumber(result, styles_.at(style).format);
}

void Workbook::putNumber(int column, StyleId style, double number) {
    std::vector<double>& numbers = columnAt(column).numbers;
    numbers.resize(rows_);
    numbers.back() = number;
    cells_.add(biff::numberCell({rows_, column, style}, number));
}

void Workbook::putText(int column, StyleId style, const std::string& text) {
    if (text.empty()) {
        // The empty cell is still written, to carry its style.
        cells_.add(biff::blankCell({rows_, column, style}));
        return;
    }
    std::u16string wide = biff::utf16(text);
    std::erase(wide, u'\r'); // a cell breaks its lines with line feeds alone
    if (wide.size() > longestText)
        throw Error("The text for cell " + columnLetter(column) + std::to_string(rows_) +
                    " is longer than the 32,767 characters that a cell holds.");
    // A new text gets the next free place, as size() is taken before it goes in; a text met before
    // keeps its place.
    const std::size_t place = texts_.try_emplace(std::move(wide), texts_.size()).first->second;
    cells_.add(biff::textCell({rows_, column, style}, place));
    ++textCells_;
}

Bytes Workbook::globals() const {
    std::vector<std::u16string_view> texts(texts_.size());
    for (const auto& [text, place] : texts_)
        texts[place] = text;

    Bytes before =
        biff::begin(biff::Stream::Globals).add(biff::workbookSettings()).add(biff::styles(styles_));
    Bytes after;
    if (setup_)
        after = biff::printRanges(rows_, static_cast<int>(columns_.size()), setup_->titleRows);
    after.add(biff::textTable(texts, textCells_)).add(biff::end());
    // The sheet begins where the globals end, so the offset includes the entry's own length,
    // measured here with an offset of 0. This holds only while save puts the sheet right behind
    // the globals.
    const std::size_t size = before.size() + biff::sheetEntry(sheetName_, 0).size() + after.size();
    return before.add(biff::sheetEntry(sheetName_, size)).add(after);
}

Bytes Workbook::sheet() const {
    Bytes out = biff::begin(biff::Stream::Sheet);
    if (setup_)
        out.add(biff::pageSetup(*setup_));
    int number = 0;
    for (const Column& column : columns_)
        out.add(biff::column(++number, column.width + columnPadding, column.style));
    out.add(biff::dimensions(rows_, number)).add(cells_).add(biff::sheetWindow()).add(biff::end());
    return out;
}

// No letter stands for 0, hence the 1 taken away at each step: 28 gives B, then A in front, so AB,
// and 26 gives Z.
std::string columnLetter(int column) {
    std::string letters;
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters;
}

} // namespace reports
