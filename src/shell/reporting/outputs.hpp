#pragma once

#include "platform/reports/reports.hpp"
#include "shell/call.hpp"

namespace shell {

/// Under the current folder. A report's spreadsheet goes there too.
inline constexpr auto pdfFolder = "pdffiles";

/// A report definition over its records, ready for any of the outputs.
class ReportRun {
public:
    /// Opens the related table that the definition asks for. `variables` stand in front of the settings.
    ReportRun(const Call& call, reports::Definition definition, tables::Cursor& records,
              const tables::Row& variables = {});

    /// After the printer prompt.
    void print();
    /// Waits until the preview window is closed.
    void preview();
    void makepdf(const std::string& file);
    /// Tells the user where the file went.
    void writeSpreadsheet();

private:
    reports::Source source();
    reports::Pages paginate();
    /// Of a file printed in place of a printer.
    std::string fileName() const;

    const Call& call_;
    reports::Definition definition_;
    tables::Cursor& records_;
    tables::Variables variables_;
    std::optional<tables::Cursor> related_;
};

} // namespace shell
