#include "shell/reporting/outputs.hpp"

#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/preview.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/forms/app_form.hpp"

#include <QBoxLayout>
#include <QEventLoop>
#include <QLabel>
#include <QPrinter>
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
    reports::Printers printers = question.printers();
    reports::keepAway(!printers.silence.empty());
    return printers;
}

PrinterPrompt::PrinterPrompt(QPrinter& printer, forms::Desktop& desktop, bool asksAgain)
    : QPrintDialog(&printer, &desktop), desktop_(desktop), asksAgain_(asksAgain) {}

void PrinterPrompt::accept() {
    if (asksAgain_) {
        const std::optional<reports::Printers> printers = askPrintService(desktop_);
        if (!printers)
            return;
        silence_ = printers->silence;
    }
    QPrintDialog::accept();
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

/// Above the prompt's own controls, which do not say why there is no printer to choose.
void addHint(QPrintDialog& prompt, const std::string& hint) {
    auto* layout = qobject_cast<QBoxLayout*>(prompt.layout());
    if (!layout)
        return;
    auto* label = new QLabel(forms::qt(hint));
    label->setWordWrap(true);
    label->setObjectName("note");
    layout->insertWidget(0, label);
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

/// `name` is the report's, for a file in place of a printer.
void printPages(Application& application, const reports::Pages& pages, const std::string& name) {
    forms::Desktop& desktop = application.desktop();
    // Before the printer or its prompt is made, which ask the service themselves.
    const std::optional<reports::Printers> printers = askPrintService(desktop);
    if (!printers)
        return;
    const std::string& silence = printers->silence;
    QPrinter& printer = application.printer();
    // The printer serves the whole run, but pages and copies are chosen for one report.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(1);
    // With no printer the prompt can only print to a file: it goes where the report's own PDF file goes.
    const bool noPrinter = !silence.empty() || printers->names.empty();
    if (printer.outputFormat() == QPrinter::PdfFormat || noPrinter) {
        const tables::Path folder = std::filesystem::absolute(tables::resolvePath(pdfFolder));
        printer.setOutputFileName(forms::qt(tables::pathText(freshFile(folder, name))));
    }
    PrinterPrompt prompt(printer, desktop, !noPrinter);
    prompt.setMinMax(1, pages.count());
    if (noPrinter)
        addHint(prompt,
                (silence.empty() ? std::string("No printer is set up, so") : "Since " + silence + ",") +
                    " the report can only be written to a file.");
    if (desktop.runDialog(prompt) != QDialog::Accepted)
        return;
    if (printer.outputFormat() != QPrinter::PdfFormat && !prompt.silence().empty())
        throw reports::Error("The report was not printed on " + printer.printerName().toStdString() + ": " +
                             prompt.silence() + ".");
    const std::string printerName = printer.printerName().toStdString();
    const int job = reports::print(
        pages, printer, counting(desktop, "Printing page"),
        [&desktop](const std::function<void()>& question) { return awayFromWindow(desktop, question); },
        [&](const std::function<bool()>& over) {
            return waitStoppably(desktop, over,
                                 "Sending the report to the printer " + printerName + " (Esc stops)");
        });
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        desktop.mention("The report was written to " + printer.outputFileName().toStdString() +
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
            desktop().guarded([&] { printPages(application(), shown, name_); });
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
    printPages(call_.application, paginate(), fileName());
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
