#pragma once

#include <string>

namespace reports {

// The print service's own view of a printer, since the print engine reports no failure of its own: a job that
// the service refused, or a printer that is gone, still ends as a print that went well.

/// Throws `Error` when the service does not answer or no longer has the printer.
void expectPrinter(const std::string& printer);

/// Right after a job was handed to the service. Throws `Error` when the service refused it, or holds it for a
/// stopped printer.
void expectPrinted(const std::string& printer);

} // namespace reports
