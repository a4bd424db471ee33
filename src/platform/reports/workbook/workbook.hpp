#pragma once

#include "platform/reports/workbook/bytes.hpp"
#include "platform/tables/paths.hpp"
#include "platform/tables/value.hpp"

#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace reports {

/// The font is always Arial.
struct CellStyle {
    std::string format = "General"; ///< "@", "0.00", "$#,##0.00", "yyyy/mm/dd;@" and the like
    int size = 10;
    bool bold = false;
    bool rightAligned = false; ///< numbers are so anyway
    bool wrapped = false;      ///< long text breaks into lines, and does not widen its column without end

    bool operator==(const CellStyle&) const = default;
};

/// From `Workbook::style`; 0 is the default style.
using StyleId = std::size_t;

/// The formula that sums a cell's own column from `firstRow` down to the row above the cell.
struct SumFrom {
    int firstRow = 1;
};

struct SheetCell {
    /// A text stays text whatever it begins with, and loses its trailing blanks. A logical is the text T or
    /// F. A blank text and an empty date leave the cell empty; a date too early for a sheet becomes text.
    std::variant<tables::Value, SumFrom> content;
    std::optional<StyleId> style; ///< the column's unless given
};

enum class Paper { Letter = 1, Legal = 5 };

/// The print area is all the rows and columns there are, centred across a page and fitted to its width.
/// The right footer is "Page &P of &N".
struct PageSetup {
    Paper paper = Paper::Letter;
    bool landscape = false;
    int titleRows = 0;      ///< the first rows, repeated on every page
    int pagesTall = 0;      ///< at most; 0 for any number
    std::string leftHeader; ///< printed as it stands, like the footer
    std::string leftFooter;
};

/// A binary workbook (.xls) of one sheet, filled from the top down. Rows and columns count from 1. Every
/// column is as wide as its contents, and A1 is the active cell. Whatever fails throws `Error`.
class Workbook {
public:
    static constexpr int maxRows = 65536;
    static constexpr int maxColumns = 256;

    explicit Workbook(std::string sheetName);

    StyleId style(const CellStyle& style);
    /// For the whole column; set it before adding rows.
    void setColumnStyle(int column, StyleId style);
    void setPageSetup(PageSetup setup) { setup_ = std::move(setup); }

    /// More rows, columns or text than a sheet holds are refused, never cut.
    void addRow(const std::vector<SheetCell>& cells = {});
    /// A row of one text that runs across the columns and widens none.
    void addTitle(const std::string& text, StyleId style);
    int rowCount() const { return rows_; }

    /// Replaces the file, whole or not at all.
    void save(const tables::Path& file) const;

private:
    struct Column {
        StyleId style = 0;
        double width = 0;            ///< in digits of the default font
        std::vector<double> numbers; ///< by row, so that a sum is stored with its result
    };

    Column& columnAt(int column);
    void beginRow();
    /// Both return the text that the cell shows, or one as wide.
    std::string put(int column, StyleId style, const tables::Value& value);
    std::string put(int column, StyleId style, SumFrom sum);
    void putNumber(int column, StyleId style, double number);
    void putText(int column, StyleId style, const std::string& text);
    Bytes globals() const;
    Bytes sheet() const;

    std::string sheetName_;
    std::vector<CellStyle> styles_{CellStyle{}};
    std::vector<Column> columns_;
    std::optional<PageSetup> setup_;
    int rows_ = 0;
    Bytes cells_;
    std::unordered_map<std::u16string, std::size_t> texts_; ///< each with its place in the table of texts
    std::size_t textCells_ = 0;
};

/// The letters of a column: A to Z, then AA to AZ, BA and so on.
std::string columnLetter(int column);

} // namespace reports
