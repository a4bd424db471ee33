/*
 * Writes an open table to an Excel workbook beside it and opens the result. dbxexcel checks the
 * alias, the number of records and an existing file, then runs writeIntermediate and
 * writeFormatted, each inside errhand, which turns an exception into a printed report and false.
 * Both writers share withColumnFormats, addFieldNames and addRecords; the formatted workbook also
 * gets a blank row, sums and a page setup. addRecords walks the caller's own cursor, so the
 * table's current record changes.
 */
#include "utilities/export/builder.hpp"

#include "platform/reports/workbook/workbook.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/saved_filters.hpp"

#include <QDateTime>
#include <QLocale>

using forms::Icon;
using reports::SheetCell;
using reports::Workbook;
using tables::FieldType;

namespace utilities {
namespace {

constexpr auto sheetName = "DBX_to_Excel";
constexpr auto intermediateFile = "DBX_to_Excel.xls";
// In the formatted workbook the names take row 1 and a blank row is 2. The sums, the title rows
// and the record limit are all worked out from this number.
constexpr int firstRecordRow = 3;

using Fields = std::vector<tables::Field>;

struct ColumnFormat {
    std::string values;
    std::string sum; ///< empty for a column that is not summed
};

ColumnFormat formatOf(const tables::Field& field) {
    if (field.type == FieldType::Currency)
        return {"$#,##0.00", "$#,##0.00"};
    if (field.type == FieldType::Date || field.type == FieldType::DateTime)
        return {"yyyy/mm/dd;@"};
    // "@" is Excel's text format, which keeps digits such as 007 as they are. With no second
    // format the column is not summed.
    if (!field.holdsNumber())
        return {"@"};
    // Two decimals give "0.00" for the values and "#,##0.00" for the sum; none give "0" and
    // "#,##0", without a point.
    const std::string decimals = field.decimals > 0 ? "." + std::string(field.decimals, '0') : "";
    return {"0" + decimals, "#,##0" + decimals};
}

void addFieldNames(Workbook& book, const Fields& fields, reports::StyleId style) {
    std::vector<SheetCell> names;
    for (const tables::Field& field : fields)
        names.push_back({field.name, style});
    book.addRow(names);
}

void addRecords(Workbook& book, tables::Cursor& table, const Fields& fields, forms::Prompts& prompts) {
    for (table.goTop(); !table.eof(); table.skip()) {
        std::vector<SheetCell> cells;
        // The cells follow the order of `fields`, as the names and column formats do. They are
        // given no style here; the number format is set on the column.
        for (const tables::Field& field : fields)
            cells.push_back({table.get(field.name)});
        book.addRow(cells);
        prompts.progress();
    }
}

Workbook withColumnFormats(const Fields& fields) {
    Workbook book(sheetName);
    int column = 0;
    // Columns count from 1, hence the increment before use.
    for (const tables::Field& field : fields)
        book.setColumnStyle(++column, book.style({.format = formatOf(field).values}));
    return book;
}

void writeIntermediate(tables::Cursor& table, const Fields& fields, forms::Prompts& prompts) {
    // A missing file is no error to remove, so a first run passes; a file that cannot be deleted
    // throws, and errhand reports it.
    std::filesystem::remove(tables::resolvePath(intermediateFile));
    Workbook book = withColumnFormats(fields);
    addFieldNames(book, fields, book.style({}));
    addRecords(book, table, fields, prompts);
    book.save(tables::resolvePath(intermediateFile));
}

tables::DateTime now() {
    return {tables::Date::today(), QTime::currentTime().msecsSinceStartOfDay()};
}

void writeFormatted(tables::Cursor& table, const Fields& fields, forms::Prompts& prompts,
                    const tables::Path& file, int layout) {
    prompts.mention("Developing Microsoft Excel File...\n\nPassing formatting information to Excel.\n");
    Workbook book = withColumnFormats(fields);
    addFieldNames(book, fields, book.style({.size = 8, .bold = true}));
    // Keeps row 2 free so that the first record lands on firstRecordRow; without it the sums would
    // miss that record.
    book.addRow();
    addRecords(book, table, fields, prompts);
    std::vector<SheetCell> sums;
    for (const tables::Field& field : fields) {
        const std::string format = formatOf(field).sum;
        // An unsummed column gets an empty cell, so that the sums after it stay under their own
        // columns.
        sums.push_back(format.empty() ? SheetCell{}
                                      : SheetCell{reports::SumFrom{firstRecordRow}, book.style({format})});
    }
    book.addRow(sums);

    prompts.mention("Developing Excel File Report\n\nsetting print area and final formatting");
    // Layouts 3 and 4 take legal paper, 2 and 4 are landscape: 2 gives landscape letter, 4
    // landscape legal, and a value outside these three portrait letter. titleRows comes to 2, the
    // names and the blank row.
    book.setPageSetup({.paper = layout == 3 || layout == 4 ? reports::Paper::Legal : reports::Paper::Letter,
                       .landscape = layout == 2 || layout == 4,
                       .titleRows = firstRecordRow - 1,
                       .pagesTall = 99,
                       .leftHeader = tables::pathText(file),
                       .leftFooter = cStamp(now())});
    book.save(file);
}

bool mayReplace(forms::Prompts& prompts, const tables::Path& file) {
    using tables::pathText;
    // The second question comes only after a yes to the first, and a no to either refuses the
    // replacement.
    return prompts.confirm("An Excel file by the name of " + pathText(file.filename()) +
                           "\nalready exists at location:\n" + pathText(file.parent_path() / "") +
                           "\nDo you want to delete it now and replace it?") &&
           prompts.confirm("This will delete the exist file:\n" + pathText(file) + "\nAre you certain?",
                           Icon::Exclamation);
}

/// The builder's error handler: runs one step, and prints its failure on the main window.
bool errhand(forms::Prompts& prompts, const tables::Cursor& table, const tables::Path& file,
             const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        // The number is the system's code when the exception carries one, and 0 otherwise.
        const auto* system = dynamic_cast<const std::system_error*>(&error);
        prompts.clearPrinted();
        prompts.print("The error provided the following information");
        for (const std::string& item :
             {"Number: " + std::to_string(system ? system->code().value() : 0),
              "Message: " + std::string(error.what()), "Workbook: " + tables::pathText(file),
              "Table: " + tables::pathText(table.path()), "Record: " + std::to_string(table.recordNumber()),
              "Records: " + std::to_string(table.recordCount()),
              "Fields: " + std::to_string(table.fields().size())})
            prompts.print(item);
        prompts.log(error.what());
        return false;
    }
}

} // namespace

std::optional<tables::Path> dbxexcel(tables::Workspace& workspace, forms::Prompts& prompts,
                                     const std::string& alias, const Fields& fields, int layout) {
    prompts.mention("Creating File.");
    // This comes before the checks, so cfsysdrv keeps the current folder even when no workbook is
    // written.
    if (shell::dataFolder(workspace) == "DATA\\")
        workspace.set("cfsysdrv", tables::pathText(std::filesystem::current_path()) + "\\");
    if (!workspace.isOpen(alias)) {
        prompts.alert(
            "A table must be open in the currently selected work area\nin order for this program to work.");
        return std::nullopt;
    }
    tables::Cursor& table = workspace.cursor(alias);
    // The names, the blank row and the sums take three rows, as many as firstRecordRow says. Ten
    // records fill rows 3 to 12 and their sums row 13, so the records may number maxRows less 3.
    if (constexpr unsigned most = Workbook::maxRows - firstRecordRow; table.recordCount() > most) {
        prompts.alert("The table has " + std::to_string(table.recordCount()) +
                      " records, and a sheet holds only " + std::to_string(most) +
                      ". No Excel file was written.");
        return std::nullopt;
    }
    // The workbook lies in the table's folder but is named after the alias, which need not be the
    // table's file name.
    const tables::Path file = std::filesystem::absolute(table.path().parent_path() / (alias + ".xls"));
    if (std::filesystem::exists(file) && !mayReplace(prompts, file))
        return std::nullopt;

    // The result is dropped on purpose of flow: a failure here is printed, and the formatted
    // workbook, which does not read this file, is still written.
    errhand(prompts, table, intermediateFile, [&] { writeIntermediate(table, fields, prompts); });
    if (!errhand(prompts, table, file, [&] { writeFormatted(table, fields, prompts, file, layout); })) {
        prompts.tell("The Excel file could not be written - see the main window");
        return std::nullopt;
    }
    prompts.mention({});
    if (prompts.openDocument(tables::pathText(file)))
        prompts.alert("Your Excel File is Ready!", Icon::Information);
    else
        prompts.alert("No program on this computer opens the Excel file.\nIt was saved as\n" +
                          tables::pathText(file),
                      Icon::Information);
    return file;
}

std::string cStamp(tables::DateTime now) {
    // 50,700,000 milliseconds give hour 14 and, from 845 minutes modulo 60, minute 5. Hours above
    // 12 lose 12, so the stamp shows 2 and pm; noon keeps its 12 and is pm too.
    const int hour = now.milliseconds / 3'600'000;
    const int minute = now.milliseconds / 60'000 % 60;
    // The C locale keeps the names of days and months English whatever the user's own locale is.
    const QString day = QLocale::c().toString(QDate::fromJulianDay(now.date.julian()), u"dddd, MMMM d, yyyy");
    return "Created on " + day.toStdString() + " @ " +
           (hour > 12 ? std::to_string(hour - 12) : shell::LZ(hour, 2, 0)) + ":" + shell::LZ(minute, 2, 0) +
           (hour >= 12 ? "pm" : "am");
}

} // namespace utilities
