#pragma once

#include "platform/reports/workbook/workbook.hpp"

// The records of the BIFF8 format. Rows and columns count from 1 here, and from 0 in the bytes.
namespace reports::biff {

enum class Stream { Globals = 0x05, Sheet = 0x10 };

std::u16string utf16(std::string_view text);

Bytes begin(Stream stream);
Bytes end();

// The workbook's globals, in their order.

Bytes workbookSettings();
Bytes styles(const std::vector<CellStyle>& styles);
/// `offset` is where the sheet begins in the stream.
Bytes sheetEntry(std::string_view name, std::size_t offset);
Bytes printRanges(int rows, int columns, int titleRows);
Bytes textTable(const std::vector<std::u16string_view>& texts, std::size_t uses);

// The sheet, in its order.

Bytes pageSetup(const PageSetup& setup);
Bytes column(int column, double width, StyleId style);
Bytes dimensions(int rows, int columns);

struct Place {
    int row;
    int column;
    StyleId style;
};
Bytes blankCell(const Place& place);
Bytes numberCell(const Place& place, double number);
Bytes textCell(const Place& place, std::size_t text);
Bytes sumCell(const Place& place, int firstRow, double result);

Bytes sheetWindow();

} // namespace reports::biff
