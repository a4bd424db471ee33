/*
 * Writes a report as an .xls workbook: titles, a row of captions, a row for each record and, where
 * a column asks for it, a row of totals. The list from `columnsOf` fixes the order of the columns
 * for all of these. The rows are appended from top to bottom, so the order of the calls in
 * `writeSpreadsheet` is the order on the sheet.
 */
#include "platform/reports/reader.hpp"
#include "platform/reports/workbook/workbook.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>

namespace reports {
namespace {

using tables::Value;
using Cells = std::vector<const Cell*>;

/// The group's cells and then the record's, each value once.
Cells columnsOf(const Definition& definition) {
    // The group's cells come first, so for a value in both places the group's caption and format
    // are used. The list holds pointers, so the definition must outlive it.
    Cells columns;
    for (const Cell& cell : definition.group)
        columns.push_back(&cell);
    for (const Cell* cell : definition.valueCells())
        if (std::ranges::find(columns, cell->value, &Cell::value) == columns.end())
            columns.push_back(cell);
    return columns;
}

CellStyle styleOf(const Cell& cell, Value::Type type) {
    // Dates are tested first, so a format of the cell's own does not apply to them.
    if (type == Value::Type::Date || type == Value::Type::DateTime)
        return {.format = "mm/dd/yyyy", .rightAligned = true};
    if (!cell.format.empty())
        return {.format = cell.format, .rightAligned = true};
    return {.wrapped = true};
}

void addHeadings(Workbook& book, const Cells& columns, const Reader& reader) {
    const std::string subtitle = reader.subtitle();
    book.addTitle(reader.title() + (subtitle.empty() ? "" : " - " + subtitle),
                  book.style({.size = 14, .bold = true}));
    book.addTitle(tables::trim(reader.owner() + "   " + reader.date()), book.style({}));
    book.addRow();

    std::vector<SheetCell> captions;
    for (const Cell* cell : columns) {
        const CellStyle style = styleOf(*cell, reader.value(cell->value).type());
        captions.push_back({cell->caption, book.style({.bold = true, .rightAligned = style.rightAligned})});
        // The size after the `push_back` is the column's number, counted from 1. The caption
        // shares just the alignment of its column.
        book.setColumnStyle(static_cast<int>(captions.size()), book.style(style));
    }
    book.addRow(captions);
}

void addTotals(Workbook& book, const Cells& columns, int firstRow) {
    // An empty list of columns returns here too, which keeps `front` below valid.
    if (std::ranges::none_of(columns, &Cell::totalled))
        return;
    std::vector<SheetCell> totals(columns.size());
    totals.front() = {"Total", book.style({.bold = true})};
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i]->totalled)
            totals[i] = {SumFrom{firstRow}, book.style({.format = columns[i]->format, .bold = true})};
    book.addRow(totals);
}

} // namespace

tables::Path writeSpreadsheet(const Definition& definition, const Source& source,
                              const tables::Path& folder) {
    const Reader reader(definition, source);
    const Cells columns = columnsOf(definition);
    Workbook book(definition.name);
    addHeadings(book, columns, reader);
    // Read after the headings and before the records: the count is both the number of title rows
    // and the base for the first row to sum. Four heading rows put the first record in row 5.
    const int titleRows = book.rowCount();
    book.setPageSetup({.landscape = true, .titleRows = titleRows});

    reader.forEachRecord([&] {
        std::vector<SheetCell> row;
        // The values are those of the record that the reader stands on during this call. The cells
        // name no style, as `addHeadings` has set one for each column.
        for (const Cell* cell : columns)
            row.push_back({reader.value(cell->value)});
        book.addRow(row);
    });
    addTotals(book, columns, titleRows + 1);

    tables::Path file = folder / (definition.name + ".xls");
    book.save(file);
    return file;
}

} // namespace reports
