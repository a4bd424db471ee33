/*
 * Lets the user choose between preview and printer for a listing of the active form's table, or
 * for a report picked from the definitions. The catalog entries lead to printTable,
 * app_reportpicker or setUpPrinter. The first two build a dialog, get the output through
 * askForOutput and hand a ReportRun to send; leaving the dialog without an output prints nothing.
 */
#include "shell/reporting/printing_bars.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/framework/dialog.hpp"
#include "shell/framework/own_pads.hpp"
#include "shell/reporting/outputs.hpp"

#include <QTableWidget>

using forms::qt;

namespace shell {
namespace {

// The values are the positions of the buttons in askForOutput, Preview 0 and Printer 1, so both
// must change together.
enum Output { Preview, Printer };

std::optional<int> askForOutput(Dialog& dialog, const forms::Item& body) {
    return dialog.ask(body, {"Pre&view", "&Print"});
}

void send(ReportRun run, int output) {
    output == Printer ? run.print() : run.preview();
}

/// The active form's table, with all its fields, in the form's order and filter.
void printTable(const Call& call) {
    forms::Form& form = *call.application.desktop().activeForm();
    // A form that cannot commit its entries ends the program here, before the dialog is made.
    if (!form.commit())
        return;
    tables::Cursor& table = *form.table();
    const std::string name = tables::proper(tables::pathText(table.path().stem()));
    Dialog dialog(call, "Print");
    const std::string which = table.filter().empty() ? "All records of " : "The filtered records of ";
    if (const auto output = askForOutput(dialog, forms::label(which + name + ", with all their fields.")))
        send({call, reports::listingOf(table.fields(), name), table}, *output);
}

/// The report dialog: any report definition, over the whole of its table.
void app_reportpicker(const Call& call) {
    std::vector<reports::Definition> definitions;
    QList<QStringList> rows;
    for (const std::string& name : reports::definitionNames()) {
        // The reference serves only within this pass: the next emplace_back may move the vector's
        // elements.
        const reports::Definition& definition = definitions.emplace_back(reports::loadDefinition(name));
        rows.push_back({qt(definition.title), qt(name)});
    }
    Dialog dialog(call, "Print Reports");
    dialog.setHeading("Choose a report of all records");
    QTableWidget* list = dialog.list({"Report", "Name"}, rows, {480, 380});
    const auto output = askForOutput(dialog, forms::custom(list));
    if (!output)
        return;
    // Rows and definitions were filled in the same loop, so row 2 of the list is definitions[2];
    // sorting the list would break this.
    const reports::Definition& chosen = definitions.at(list->currentRow());
    const tables::Cursor table = openTable(call.workspace, chosen.table);
    call.application.tellFindings(table);
    tables::Cursor records = table.select({}, chosen.order);
    send({call, chosen, records}, *output);
}

} // namespace

void addPrintingPrograms(Catalog& catalog) {
    catalog.add(printProgram, printTable);
    catalog.add(reportDialogProgram, app_reportpicker);
    catalog.add(printSetupProgram, setUpPrinter);
}

} // namespace shell
