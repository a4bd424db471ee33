// Opening a list, painting it and jumping to its last row: over 100,000 guardrails against over 1,000.

#include "harness/guardrails.hpp"
#include "harness/timing.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/grid/browse_window.hpp"
#include "shell/application.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "support/files/folder.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>

namespace bench {
namespace {

constexpr auto order = "guard_no";
constexpr int rounds = 21;

/// Opens a modal list over the table of that name.
using Opening = void (*)(const shell::Call& call, const std::string& table);

void openPicker(const shell::Call& call, const std::string& table) {
    const shell::Picker picker{
        .caption = "Select Guardrail",
        .table = table,
        .order = order,
        .columns = {{"guard_no"}, {"route_no"}, {"road_name"}, {"log_point"}, {"material"}, {"date"}},
    };
    shell::runPicker(picker, call);
}

void openBrowse(const shell::Call& call, const std::string& table) {
    // The workspace lives only for this call, so the opening of the table is part of every timed
    // round.
    tables::Workspace workspace(call.application.settings());
    workspace.add("guard", shell::openTable(workspace, table, order));
    forms::browse(call.application.desktop(), workspace, "guard", {.layout = table});
}

/// Paints the list that is open, jumps to its end, paints it again and closes it. Returns its last row.
QStringList visitLastRow(forms::Desktop& desktop) {
    auto* list = desktop.activeForm()->findChild<QTableView*>();
    desktop.repaint();
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    // Sent rather than posted: the key is handled before sendEvent returns, so the second repaint
    // and the reading of the current row come after the jump.
    QApplication::sendEvent(list, &end);
    desktop.repaint();

    QStringList cells;
    for (int column = 0; column < list->model()->columnCount(); ++column)
        cells << list->currentIndex().siblingAtColumn(column).data().toString();
    // The cells are copied out first, since the list is a child of the form being released.
    desktop.activeForm()->release();
    return cells;
}

// Looks up the expected last number once, while the work is built and so outside the timing. The
// work keeps `call` by reference, so `call` must outlive it.
Work visiting(const shell::Call& call, Opening open, const std::string& table) {
    tables::Cursor cursor = shell::openTable(call.workspace, table, order);
    cursor.goBottom();
    return {[&call, open, table, last = QString::fromStdString(cursor.get(order).display())] {
        QStringList reached;
        // Queued before the list opens, because `open` returns only once the modal list is closed:
        // the timer fires in the list's event loop, and visitLastRow closes it from there. Queued
        // afterwards, it would never be reached.
        QTimer::singleShot(0, [&] { reached = visitLastRow(call.application.desktop()); });
        open(call, table);
        require(reached.contains(last), "the list ends on the last record");
    }};
}

void run() {
    const support::TemporaryFolder folder;
    writeGuardrails("large.dbf", 100'000);
    writeGuardrails("small.dbf", 1'000);

    const shell::Catalog catalog;
    shell::Application application(catalog);
    application.desktop().resize(1366, 740);
    application.desktop().show();
    tables::Workspace workspace(application.settings());
    const shell::Call call{application, workspace};
    // Both sides run the same code, so the printed ratio is large over small: 1.00 means that a
    // table a hundred times longer takes no more time.
    for (const auto& [name, open] : {std::pair("open_picker", &openPicker), {"open_browse", &openBrowse}})
        compare(name, visiting(call, open, "large"), visiting(call, open, "small"), rounds);
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    // Must be set before QApplication is built, which picks its platform plugin then.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication toolkit(argc, argv);
    bench::run();
}
