#include "shell/reporting/outputs.hpp"

#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/preview.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/forms/app_form.hpp"
#include "shell/reporting/printer_prompt.hpp"

#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <exception>
#include <thread>

namespace shell {

namespace {

/// Runs the window's events until `over`, or until `patience` is up, and says what is waited for once the
/// wait takes longer than most do. False when Esc stopped the wait first.
bool waitStoppably(forms::Desktop& desktop, const std::function<bool()>& over, const std::string& note,
                   std::optional<std::chrono::milliseconds> patience = {}) {
    bool stopped = false;
    bool said = false;
    {
        const forms::StoppableWork work(desktop);
        QEventLoop loop;
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, &loop, [&] {
            stopped = desktop.stopAsked();
            if (stopped || over())
                loop.quit();
        });
        look.start(std::chrono::milliseconds(10));
        // Most answers come at once, and need no word.
        QTimer::singleShot(std::chrono::milliseconds(300), &loop, [&] {
            desktop.mention(note);
            said = true;
        });
        if (patience)
            QTimer::singleShot(*patience, &loop, &QEventLoop::quit);
        if (!over())
            loop.exec();
    }
    if (said)
        desktop.mention("");
    return !stopped;
}

} // namespace

std::optional<reports::Printers> askPrintService(forms::Desktop& desktop) {
    reports::PrinterQuestion question(printServicePatience);
    if (!waitStoppably(
            desktop, [&] { return question.answered(); }, "Waiting for the printing service (Esc stops)",
            printServicePatience))
        return std::nullopt;
    return question.printers();
}

namespace {

/// Runs a question to the print service on a thread of its own; the window stays painted meanwhile, and keys
/// and clicks wait until it is answered, but Esc stops the wait, whose answer nobody then waits for.
bool awayFromWindow(forms::Desktop& desktop, const std::function<void()>& question) {
    struct Asked {
        std::function<void()> question;
        std::atomic<bool> answered = false;
        std::exception_ptr failure;
    };
    auto asked = std::make_shared<Asked>();
    asked->question = question;
    // The thread holds the question for as long as it runs, even when nobody waits for it any more.
    std::thread([asked] {
        try {
            asked->question();
        } catch (...) {
            asked->failure = std::current_exception();
        }
        asked->answered.store(true, std::memory_order_release);
    }).detach();
    if (!waitStoppably(
            desktop, [&] { return asked->answered.load(std::memory_order_acquire); },
            "Waiting for the printing service (Esc stops)"))
        return false;
    if (asked->failure)
        std::rethrow_exception(asked->failure);
    return true;
}

reports::Progress counting(forms::Prompts& prompts, const std::string& what) {
    return [&prompts, what](std::size_t done) { prompts.progress(what + " " + std::to_string(done)); };
}

/// A file of its own for each print, so that printing again asks to overwrite nothing.
tables::Path freshFile(const tables::Path& folder, const std::string& name) {
    std::error_code unreadable;
    tables::Path file = folder / (name + ".pdf");
    for (int number = 2; std::filesystem::exists(file, unreadable); ++number)
        file = folder / (name + "-" + std::to_string(number) + ".pdf");
    return file;
}

/// A failure that comes late, while the clerk may be typing in a form: it goes to the message line at the
/// foot of the window, which no key takes away, and stays there until the next message.
void tellLateFailure(forms::Desktop& desktop, const std::string& failure) {
    desktop.log(failure);
    // The word that the report was sent goes, but not a message that waits for a key.
    if (desktop.messageWindow().stay() == forms::MessageWindow::Stay::InPassing)
        desktop.mention("");
    desktop.sayLasting(failure);
}

/// What the prompt chose serves the rest of the run; but a file chosen only because there was no printer to
/// choose leaves the printer of the run as it was.
void keepForTheRun(reports::PrintSettings& run, const reports::PrintSettings& chosen, bool noPrinter) {
    const reports::PrintSettings before = run;
    run = chosen;
    if (noPrinter) {
        run.printer = before.printer;
        run.toFile = before.toFile;
        run.saved = before.saved;
    }
}

/// `name` is the report's, for a file in place of a printer.
void printPages(const Call& call, const reports::Pages& pages, const std::string& name) {
    forms::Desktop& desktop = call.application.desktop();
    // The prompt is fed with this answer alone: it asks the service nothing itself.
    const std::optional<reports::Printers> printers = askPrintService(desktop);
    if (!printers)
        return;
    const std::string& silence = printers->silence;
    reports::PrintSettings& run = call.application.printSettings();
    // The printer serves the whole run, but pages and copies are chosen for one report.
    reports::PrintSettings settings = run;
    settings.from = 0;
    settings.to = 0;
    settings.copies = 1;
    settings.collate = true;
    // A file goes where the report's own PDF file goes.
    const tables::Path folder = std::filesystem::absolute(tables::resolvePath(pdfFolder));
    settings.file = tables::pathText(freshFile(folder, name));
    const bool noPrinter = !silence.empty() || printers->destinations.empty();
    std::string hint;
    if (noPrinter)
        hint = (silence.empty() ? std::string("No printer is set up, so") : "Since " + silence + ",") +
               " the report can only be written to a file.";
    // The service may have stopped answering while the prompt was open: it is asked again, away from the
    // window, before the job goes to it.
    std::string silenceAtPrint;
    const auto atPrint = [&] {
        const std::optional<reports::Printers> again = askPrintService(desktop);
        if (!again)
            return false;
        silenceAtPrint = again->silence;
        return true;
    };
    if (!askPrinter(call, {PromptFor::Report, *printers, pages.count(), hint, atPrint}, settings))
        return;
    keepForTheRun(run, settings, noPrinter);
    if (!settings.toFile && !silenceAtPrint.empty())
        throw reports::Error("The report was not printed on " + settings.printer + ": " + silenceAtPrint +
                             ".");
    const std::string& printerName = settings.printer;
    const int job = reports::print(
        pages, settings, counting(desktop, "Printing page"),
        [&desktop](const std::function<void()>& question) { return awayFromWindow(desktop, question); },
        [&](const std::function<bool()>& over) {
            return waitStoppably(desktop, over,
                                 "Sending the report to the printer " + printerName + " (Esc stops)");
        });
    if (settings.toFile) {
        desktop.mention("The report was written to " + tables::pathText(tables::resolvePath(settings.file)) +
                        (silence.empty() ? "" : ", since " + silence));
        return;
    }
    if (job == reports::printStopped) {
        desktop.mention("The report was not sent to the printer " + printerName);
        return;
    }
    if (job == reports::printMayStill) {
        desktop.mention("The report was stopped, but it may still print on the printer " + printerName);
        return;
    }
    desktop.mention("The report was sent to the printer " + printerName);
    // The service may still lose a job that it took, as when its filter fails.
    if (job > 0)
        reports::followJob(desktop, printerName, job,
                           [&desktop](const std::string& failure) { tellLateFailure(desktop, failure); });
}

class PreviewWindow : public AppForm {
public:
    PreviewWindow(const Call& call, reports::Pages pages, std::string name)
        : AppForm(call, pages.title.toStdString()), name_(std::move(name)) {
        const auto print = [this](const reports::Pages& shown) {
            desktop().guarded([&] { printPages(this->call(), shown, name_); });
        };
        auto* preview = new reports::Preview(std::move(pages), {print, [this] { release(); }});
        preview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        preview->setFocusPolicy(Qt::StrongFocus);
        setBody(forms::custom(preview));
        traits.maximised = true;
    }

private:
    std::string name_;
};

} // namespace

void setUpPrinter(const Call& call) {
    const std::optional<reports::Printers> printers = askPrintService(call.application.desktop());
    if (!printers)
        return;
    reports::PrintSettings settings = call.application.printSettings();
    const bool noPrinter = !printers->silence.empty() || printers->destinations.empty();
    std::string hint;
    if (noPrinter)
        hint = (printers->silence.empty() ? std::string("No printer is set up, so")
                                          : "Since " + printers->silence + ",") +
               " reports can only be written to files.";
    if (askPrinter(call, {PromptFor::Setup, *printers, 1, hint, {}}, settings))
        keepForTheRun(call.application.printSettings(), settings, noPrinter);
}

ReportRun::ReportRun(const Call& call, reports::Definition definition, tables::Cursor& records,
                     const tables::Row& variables)
    : call_(call), definition_(std::move(definition)), records_(records),
      variables_(call.workspace.settings()) {
    for (const auto& [name, value] : variables)
        variables_.set(name, value);
    if (definition_.relation) {
        related_ = openTable(call.workspace, definition_.relation->table);
        call.application.tellFindings(*related_);
    }
}

reports::Source ReportRun::source() {
    return {records_, variables_, related_ ? &*related_ : nullptr,
            counting(call_.prompts(), "Reporting record")};
}

reports::Pages ReportRun::paginate() {
    reports::Pages pages = reports::paginate(definition_, source());
    call_.prompts().mention({});
    return pages;
}

std::string ReportRun::fileName() const {
    // A listing of any table is known by the table's name.
    return definition_.name == "listing" ? definition_.title : definition_.name;
}

void ReportRun::print() {
    printPages(call_, paginate(), fileName());
}

void ReportRun::preview() {
    PreviewWindow window(call_, paginate(), fileName());
    call_.application.desktop().runModal(window);
}

void ReportRun::makepdf(const std::string& file) {
    reports::writePdf(paginate(), file, counting(call_.prompts(), "Writing page"));
    call_.prompts().mention("The report was written to " + file);
}

void ReportRun::writeSpreadsheet() {
    const tables::Path folder = std::filesystem::absolute(tables::resolvePath(pdfFolder));
    const tables::Path file = reports::writeSpreadsheet(definition_, source(), folder);
    call_.prompts().mention({});
    call_.prompts().alert("The spreadsheet was written to\n" + tables::pathText(file),
                          forms::Icon::Information);
}

} // namespace shell
