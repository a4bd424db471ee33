#pragma once

#include <chrono>
#include <functional>
#include <string>

class QObject;

namespace reports {

// The print service's own view of a printer, since the print engine reports no failure of its own: a job that
// the service refused, or a printer that is gone, still ends as a print that went well.

/// Empty when the print service answers; otherwise why the printers are missing, as "the printing service
/// does not answer (...)".
std::string silentService();

/// Throws `Error` when the service does not answer or no longer has the printer.
void expectPrinter(const std::string& printer);

/// The service's number for this user's newest job on the printer's queue; 0 when there is none.
int newestJob(const std::string& printer);

/// Right after a job was handed to the service. Throws `Error` when the service refused it, or holds it for a
/// stopped printer.
void expectPrinted(const std::string& printer);

/// What the service has done with a job so far.
struct JobProgress {
    enum class State { Waiting, Over, Failed };
    State state = State::Waiting;
    std::string failure; ///< of a failed job: it names the printer and the service's reason
};

/// One look at the job. A service that does not answer at once leaves it waiting.
JobProgress jobProgress(const std::string& printer, int job);

/// Looks at the job now and then for `time`, and tells `failed`, from the event loop of `context`, once the
/// service stops or aborts it. The looks run on threads of their own, so that a service that does not answer
/// holds up no window. A job still waiting when the time is up, or when `context` goes, is the service's, and
/// no failure.
void followJob(QObject& context, const std::string& printer, int job,
               std::function<void(const std::string& failure)> failed,
               std::chrono::milliseconds time = std::chrono::seconds(30));

} // namespace reports
