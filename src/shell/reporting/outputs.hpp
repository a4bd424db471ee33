#pragma once

#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/reports.hpp"
#include "shell/call.hpp"

#include <chrono>
#include <optional>

namespace forms {
class Desktop;
}

namespace shell {

/// How long the program waits for the print service to say which printers it has.
inline constexpr std::chrono::seconds printServicePatience{3};

/// The printers of the print service, asked for away from the window; the window goes on painting meanwhile,
/// and Esc leaves the wait, which then gives nothing. Nothing else asks the service which printers it has:
/// the printer prompt is fed with this answer alone.
std::optional<reports::Printers> askPrintService(forms::Desktop& desktop);

/// Print Setup: the printer prompt for the printer and its paper, which serve the rest of the run.
void setUpPrinter(const Call& call);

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
