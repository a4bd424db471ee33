/*
 * Builds the body and footer of a report selection form and runs the report it describes. A
 * derived form can use rangeGroup and option to declare variables and get their boxes, and passes
 * its boxes to setChoices. cmdopts asks report() for the definition, records and variables, and
 * prtwhere decides the output. The workspace variable pdffilename is shared by the constructor,
 * the file box, cmdGetDir and the PDF branch.
 */
#include "shell/reporting/report_selection.hpp"

#include "platform/tables/text.hpp"
#include "shell/reporting/outputs.hpp"

using namespace forms;

namespace shell {

ReportSelection::ReportSelection(const Call& caller, const std::string& name, const std::string& caption)
    : rptform(caller, caption, "Report Selection") {
    traits.maximised = false;
    traits.maximiseBox = false;
    // Made absolute so that the box shows the full path and the name no longer depends on the
    // current folder.
    const tables::Path folder = std::filesystem::absolute(tables::resolvePath(pdfFolder));
    workspace().declare("pdffilename", tables::pathText(folder / (name + ".pdf")));
}

void ReportSelection::setChoices(const Items& choices, Spreadsheet spreadsheet) {
    setBody(column(choices));

    // The action texts are those cmdopts compares with prtwhere, so a changed text needs the same
    // change there.
    const auto file = [this](const char* caption, const char* action) {
        return actionButton(caption, action).status("Runs the Report");
    };
    Items files{file("&Create File", "PDF")};
    if (spreadsheet == Spreadsheet::Offered)
        files.push_back(file("&Create XLS File", "XLS"));
    // The whole name of the file shows, unless it is very long.
    constexpr int longestShown = 64;
    // The box is two wider than the name, up to 64: 30 characters give 32, while 80 give 64. The
    // name is measured when the footer is built.
    const auto fileWidth = static_cast<int>(tables::length(workspace().text("pdffilename")));
    // Printer comes first in the tab order, so that from the choices Alt+P is its key and not the chooser's.
    setFooter(column(
        buttons(actionButton("&Printer", "Printer"), actionButton("&Screen", "Screen"), exitButton()),
        group("Report to a File",
              buttons(button("&PDF File to be Created", [this] { cmdGetDir(); }),
                      box("pdffilename").width(std::min(fileWidth + 2, longestShown)).wide(), files))));
}

Item ReportSelection::rangeGroup(const Ranges& ranges) {
    declareRanges(workspace(), ranges);
    return shell::rangeGroup(ranges);
}

Box ReportSelection::option(const std::string& variable, const std::string& caption,
                            const std::vector<std::string>& entries, const std::string& first) {
    // Declared before the box that is bound to it, so that the list starts on `first`.
    workspace().declare(variable, first);
    return box(variable, caption).choices(entries);
}

tables::Cursor ReportSelection::select(const tables::Cursor& table, const tables::Filter& where,
                                       const std::vector<std::string>& orderBy) {
    tables::Cursor selected = table.select(where, orderBy);
    prompts().status("Selected " + std::to_string(selected.recordCount()) + " records");
    return selected;
}

void ReportSelection::cmdGetDir() {
    workspace().set("pdffilename", prompts().chooseFile({.title = "PDF File to be Created",
                                                         .kind = "PDF files",
                                                         .extensions = "pdf",
                                                         .proposed = workspace().text("pdffilename"),
                                                         .mustExist = false}));
}

void ReportSelection::cmdopts() {
    Report chosen = report();
    const Call here = call();
    ReportRun run(here, reports::loadDefinition(chosen.ReportFileName), chosen.mycursor, chosen.variables);
    if (prtwhere == "Printer") {
        run.print();
    } else if (prtwhere == "PDF") {
        run.makepdf(tables::trim(workspace().text("pdffilename")));
    } else if (prtwhere == "XLS") {
        run.writeSpreadsheet();
        release();
    } else {
        // "Screen" has no branch of its own: any value of prtwhere not named above previews.
        run.preview();
    }
}

} // namespace shell
