#pragma once

#include "platform/reports/reports.hpp"

#include <QByteArray>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QObject;

namespace reports {

// The print service's own view of a printer, since the print engine reports no failure of its own: a job that
// the service refused, or a printer that is gone, still ends as a print that went well.

/// Empty when the print service answers within a second; otherwise what was found, as "the printing service
/// gives no answer within 1 second", "... refuses the connection" or "the print server HOST is not found".
std::string silentService();

/// A printer as the print library knows it: a queue of the service, or an instance of one, which is a set of
/// options kept on this computer.
struct Destination {
    std::string name; ///< "queue" or "queue/instance"
    bool isDefault = false;
    /// Those that a job takes, as the instance keeps them; what describes the printer is left out.
    JobOptions options;
};

/// The paper that a printer's saved "media" or "PageSize" names, as "A5", "na_legal_8.5x14in" or "a4";
/// `QPageSize::Custom` for one that is no standard size. It asks the service nothing.
QPageSize::PageSizeId paperNamed(const std::string& name);

/// The print service's printers, as `lpstat` would list them, with their instances.
struct Printers {
    std::string silence; ///< empty when the service answered; otherwise why not, as `silentService` says it
    std::vector<Destination> destinations;
};

/// Asks the service for its printers on a thread of its own, so that a service that takes the connection
/// and never answers holds up no window. The question gives up after `time`.
class PrinterQuestion {
public:
    explicit PrinterQuestion(std::chrono::milliseconds time);
    bool answered() const;
    /// What the service answered, or, while there is no answer, that it gave none within the time.
    Printers printers() const;

private:
    struct Asked;
    std::chrono::milliseconds time_;
    std::shared_ptr<Asked> asked_;
};

// These ask the service through `away` (reports.hpp), at the server that the calling thread knows.

/// Throws `Error` when the service does not answer or no longer has the printer; false when the wait for the
/// answer was stopped.
bool expectPrinter(const std::string& printer, const Away& away = {});

/// A report drawn for a printer, as the service takes it.
struct PrintJob {
    std::string printer; ///< a queue, or an instance of one ("queue/instance")
    std::string title;
    QByteArray document; ///< PDF
    /// The job's options, as the print prompt chose them: copies, sides, the paper, and the instance's own.
    JobOptions options;
};

/// How long a hand-over waits for the service to take the next part of the job, or to answer.
inline constexpr std::chrono::milliseconds handOverPatience{5000};

/// Hands a job to the service on a thread of its own, so that a service that takes the connection and never
/// answers holds up no window. No wait of the thread lasts longer than `patience`.
class HandOver {
public:
    explicit HandOver(PrintJob job, std::chrono::milliseconds patience = handOverPatience);
    bool over() const;
    /// Once `over`: the service's number for the job. Throws `Error` when the service did not answer, or
    /// refused the job, or holds it for a stopped printer.
    int job() const;
    /// Gives up a hand-over that is not over: the thread stops at its next wait, and cancels the job that it
    /// may have made. False when the hand-over was over first, whose `job` then counts.
    bool abandon();
    /// Whether the service has made the job: one that is abandoned is cancelled then, but may print all the
    /// same, as when the service took the whole document first or the cancel fails.
    bool made() const;

    /// What the window and the thread share: the thread keeps it for as long as it runs.
    struct Sent;

private:
    std::shared_ptr<Sent> sent_;
};

/// What the service has done with a job so far.
struct JobProgress {
    enum class State { Waiting, Over, Failed };
    State state = State::Waiting;
    std::string failure;       ///< of a failed job: it names the printer and the service's reason
    bool queueStopped = false; ///< of a waiting job: the service holds its printer stopped
};

/// One look at the job. A service that does not answer at once leaves it waiting.
JobProgress jobProgress(const std::string& printer, int job);

/// Looks at the job now and then for `time`, and tells `failed`, from the event loop of `context`, once the
/// service stops or aborts it, or when the job still waits at the end of the time on a printer that the
/// service holds stopped. The looks run on threads of their own, so that a service that does not answer holds
/// up no window. Any other job still waiting then, or when `context` goes, is the service's, and no failure.
void followJob(QObject& context, const std::string& printer, int job,
               std::function<void(const std::string& failure)> failed,
               std::chrono::milliseconds time = std::chrono::seconds(30));

} // namespace reports
