/*
 * Gives the report tests a common ground: a temporary folder, the variables that reports print,
 * and helpers that make tables and read back what was printed. A test usually fills a cursor from
 * table, passes it to printed, and compares the text page by page. The tables and report.pdf are
 * written to the current folder, so they last as long as the fixture.
 */
#pragma once

#include "platform/reports/reports.hpp"
#include "support/documents/documents.hpp"
#include "support/files/folder.hpp"

#include <gmock/gmock.h>

namespace reports {

/// An empty current folder, an owner and a date, and tables with the fields of the sample county's.
class ReportTest : public testing::Test {
protected:
    ReportTest() {
        variables.set("cfcompany", "Harlow County Engineer   ");
        variables.set("cfsysdate", tables::Date(2026, 3, 9));
    }

    static tables::Cursor sample(const std::string& name) {
        // Opened read-only, because the sample files are shared by the tests and must stay as they
        // are.
        return tables::Cursor(support::fixture("county/DATA/" + name + ".dbf"), {.readOnly = true});
    }

    static tables::Cursor table(const std::string& name, const std::vector<tables::Row>& rows = {}) {
        // The fields of filestat are spelled out here, while other tables take their fields and
        // index tags from the sample of the same name. A name without a sample therefore needs a
        // branch of its own.
        if (name == "filestat") {
            std::vector fields{tables::character("tablename", 12), tables::character("desc", 50)};
            for (const char* flag :
                 {"guard", "sign", "culvert", "inventory", "maint", "fleet", "budget", "calls"})
                fields.push_back(tables::character(flag, 1));
            tables::createTable("filestat.dbf", fields);
        } else {
            tables::createTable(name + ".dbf", sample(name).fields(), sample(name).tags());
        }
        tables::Cursor cursor(name + ".dbf");
        for (const tables::Row& row : rows)
            cursor.append(row);
        return cursor;
    }

    /// The text of each page of the report's PDF file.
    std::vector<std::string> printed(const Definition& definition, tables::Cursor& records,
                                     tables::Cursor* related = nullptr) const {
        // The file stays in the folder after its text is read, so a test can examine report.pdf
        // further. A second call writes to the same name.
        writePdf(paginate(definition, {records, variables, related}), "report.pdf");
        return support::readPdf("report.pdf");
    }

    // Cursors that are local to a test body are destroyed before the fixture's members, so they
    // are closed by the time the folder goes.
    support::TemporaryFolder folder;
    tables::Variables variables;
};

/// Pages that say "Sheet 1", "Sheet 2" and so on.
inline Pages numberedPages(int count, QSizeF paper = {612, 792}) {
    Pages pages{"Numbered", paper};
    for (int page = 1; page <= count; ++page)
        pages.drawings.push_back({.texts = {{{72, 72}, QString("Sheet %1").arg(page)}}});
    return pages;
}

} // namespace reports
