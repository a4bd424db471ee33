#include "shell/reporting/outputs.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/preview.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/forms/app_form.hpp"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace shell {
namespace {

reports::Progress counting(forms::Prompts& prompts, const std::string& what) {
    return [&prompts, what](std::size_t done) { prompts.progress(what + " " + std::to_string(done)); };
}

/// `name` is the report's, for a file in place of a printer.
void printPages(Application& application, const reports::Pages& pages, const std::string& name) {
    forms::Desktop& desktop = application.desktop();
    QPrinter& printer = application.printer();
    // The printer serves the whole run, but pages and copies are chosen for one report.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setCopyCount(1);
    // With no printer the prompt can only print to a file: it goes where the report's own PDF file goes.
    std::string silence;
    if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty()) {
        const tables::Path folder = std::filesystem::absolute(tables::resolvePath(pdfFolder));
        printer.setOutputFileName(forms::qt(tables::pathText(folder / (name + ".pdf"))));
        silence = reports::silentService();
    }
    QPrintDialog prompt(&printer, &desktop);
    prompt.setMinMax(1, pages.count());
    if (desktop.runDialog(prompt) != QDialog::Accepted)
        return;
    const int job = reports::print(pages, printer, counting(desktop, "Printing page"));
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        desktop.mention("The report was written to " + printer.outputFileName().toStdString() +
                        (silence.empty() ? "" : ", since " + silence));
        return;
    }
    const std::string printerName = printer.printerName().toStdString();
    desktop.mention("The report was sent to the printer " + printerName);
    // The service may still lose a job that it took, as when its filter fails.
    if (job > 0)
        reports::followJob(desktop, printerName, job, [&desktop](const std::string& failure) {
            desktop.log(failure);
            desktop.alert(failure, forms::Icon::Stop);
        });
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
