#pragma once

#include "platform/reports/definition.hpp"
#include "platform/reports/error.hpp"
#include "platform/reports/pages.hpp"
#include "platform/tables/cursor.hpp"
#include "platform/tables/variables.hpp"

#include <QPageSize>

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Running a report takes a definition, a source and an output:
//
//     const Pages pages = paginate(loadDefinition("Rdmastit"), {mycursor, variables, &town});
//     writePdf(pages, "pdffiles\\RDMAST.pdf");
//
// The same pages go to `print` and to a `Preview` (preview.hpp). For a workbook that is not a report's, see
// workbook/workbook.hpp. Whatever fails throws `Error`, with a text for the user.
namespace reports {

/// Called now and then with the number of records, or of pages, done so far.
using Progress = std::function<void(std::size_t)>;
/// Runs a question to the print service somewhere that keeps the window free, and returns once it is
/// answered, or false once the wait for it was stopped first; it throws what the question threw. The question
/// holds nothing of the caller's by reference. Empty: the question runs on the calling thread.
using Away = std::function<bool(const std::function<void()>& question)>;
/// Waits until `over` says so, with the window's events answered meanwhile; false when the wait was stopped
/// first. Empty: the calling thread sleeps until then.
using Wait = std::function<bool(const std::function<bool()>& over)>;

/// What a report is run over.
struct Source {
    /// Read from the top in its order and filter, and left on the record where it stood.
    tables::Cursor& records;
    /// `cfcompany`, `cfsysdate`, and those that the definition names (`rname`, `selmod`). Any may be missing.
    const tables::Variables& variables;
    /// The table of the definition's `relation`, which is put in that order and moved. Without it the related
    /// fields are blank.
    tables::Cursor* related = nullptr;
    Progress progress;
};

/// One of the program's definitions, by its name in any letter case.
Definition loadDefinition(std::string_view name);
/// The names of them all, sorted, in lower case.
std::vector<std::string> definitionNames();
/// A definition that prints every field of any table: in columns where they fit, else record by record.
Definition listingOf(const std::vector<tables::Field>& fields, const std::string& title);

/// Lays the report out. The pages need the source no longer.
Pages paginate(const Definition& definition, const Source& source);

/// Writes the file that the user named, whole or not at all. A blank name or a missing folder is a failure.
void writePdf(const Pages& pages, std::string_view fileName, const Progress& progress = {});

/// Options of a print job, as the print service takes them: names and values.
using JobOptions = std::vector<std::pair<std::string, std::string>>;

/// How a report is printed, as the printer prompt chose it: a plain value, which asks the print service
/// nothing. The printer, its paper, sides and colour serve the rest of the run; pages and copies are chosen
/// for each report.
struct PrintSettings {
    enum class Sides { One, LongEdge, ShortEdge };

    /// A queue, or an instance of one ("queue/instance"). Empty until one is chosen: the printer prompt then
    /// starts at the service's default, and `print` takes none.
    std::string printer;
    /// Into a PDF file in place of a printer.
    bool toFile = false;
    std::string file;
    /// Kept with the printer's instance on this computer. They go with the job under the clerk's choices,
    /// without those that the program decides itself.
    JobOptions saved;
    QPageSize::PageSizeId paper = QPageSize::Letter;
    Sides sides = Sides::One;
    bool grey = false;
    /// Which of the paper, sides and colour the clerk chose in the run: these stay when another printer is
    /// chosen, and the others follow what is saved for it. A paper that the clerk did not choose is the one
    /// saved for the printer, which the job keeps.
    struct Chosen {
        bool paper = false;
        bool sides = false;
        bool colour = false;
    } byClerk;
    int copies = 1;
    bool collate = true;
    /// The pages, counted from 1; 0 for the report's first and last.
    int from = 0;
    int to = 0;
};

/// Prints the pages and copies chosen in the printer prompt, which is the caller's to show, on paper of the
/// chosen size, turned as the report needs it. A job that the print service refused, or holds for a stopped
/// printer, is a failure that names the printer and the reason.
/// Returns the service's number for the job, which `followJob` (output/print_queue.hpp) can look after; 0 for
/// a file; `printStopped` when the wait for the printer or the hand-over was stopped before the service made
/// the job, which prints nothing; and `printMayStill` when it was stopped once the service had made the job,
/// which is cancelled, but may print all the same, as when the service took the whole document first or the
/// cancel fails. The question to the service about the printer goes through `away`. For a printer the pages
/// are drawn into a PDF document here, and the document goes to the service on a thread of its own
/// (`HandOver`), while `wait` waits. A file gets the copies itself, whole or not at all.
int print(const Pages& pages, const PrintSettings& settings, const Progress& progress = {},
          const Away& away = {}, const Wait& wait = {});
inline constexpr int printStopped = -1;
/// The options with which `print` hands a job to the service: the instance's saved options, and over them
/// the copies, the sides, the paper turned and the colour, which the program always decides, and the paper
/// where the clerk chose it or none is saved. Saved pages, copies or turns are left out: the document holds
/// the chosen pages already, turned as the report needs.
JobOptions jobOptions(const PrintSettings& settings, bool landscape);
inline constexpr int printMayStill = -2;

/// Writes the report's values, a row for each record, into `folder` under the definition's name with ".xls",
/// whole or not at all. Returns the file.
tables::Path writeSpreadsheet(const Definition& definition, const Source& source, const tables::Path& folder);

} // namespace reports
