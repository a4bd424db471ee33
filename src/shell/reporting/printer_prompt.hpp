#pragma once

#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/reports.hpp"
#include "shell/call.hpp"

#include <functional>
#include <string>

namespace shell {

/// What the printer prompt is asked for: a report about to be printed, or Print Setup, which chooses the
/// printer, its paper, sides and colour for the rest of the run.
enum class PromptFor { Report, Setup };

/// What the prompt needs beside the settings it starts from.
struct PrinterChoice {
    PromptFor purpose = PromptFor::Report;
    /// As the print service gave them before the prompt opened: choosing another printer, or any setting,
    /// asks the service nothing. Without any, the prompt can only print to a file.
    const reports::Printers& printers;
    /// Of the report; the pages chosen lie among them.
    int pageCount = 1;
    /// Stands above the choices, as why there is no printer to choose.
    std::string hint;
    /// Runs at Print, once the choices hold, for a printer; false keeps the prompt open.
    std::function<bool()> atPrint;
};

/// The printer prompt. `settings` start it and, when the clerk accepts it, take the choices; false when it
/// was cancelled, which leaves them as they were.
bool askPrinter(const Call& call, const PrinterChoice& choice, reports::PrintSettings& settings);

} // namespace shell
