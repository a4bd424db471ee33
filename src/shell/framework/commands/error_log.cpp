/*
 * Appends failures to a plain text file and lets the user view, export or remove them. The three
 * commands all start with readLog(), which reports an empty log itself, so they just stop when
 * nothing comes back. The viewer relies on the layout that logFailure() writes: one line for each
 * entry and four parts with tabs between.
 */
#include "shell/framework/commands/error_log.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/tables/files/whole_file.hpp"
#include "shell/framework/dialog.hpp"
#include "shell/framework/identity.hpp"

#include <QDateTime>
#include <QFile>
#include <QHeaderView>
#include <QTableWidget>

using forms::qt;

namespace shell {
namespace {

constexpr int mostShown = 500;

/// Empty, after saying so, when nothing has been logged.
std::string readLog(forms::Prompts& prompts) {
    // A missing file and an empty one are treated alike.
    std::string log = tables::fileExists(errorLogFile) ? tables::readWholeFile(errorLogFile) : "";
    if (log.empty())
        prompts.alert("The error log is empty.", forms::Icon::Information);
    return log;
}

} // namespace

void logFailure(const forms::Desktop& desktop, const std::string& failure) {
    const forms::Form* form = desktop.activeForm();
    // simplified() turns each run of blanks, tabs and line breaks in the message into one blank,
    // so it cannot split the entry into more lines or columns. Without an active form the window
    // part is empty, but its tab remains.
    const QStringList entry{QDateTime::currentDateTime().toString("MM/dd/yyyy HH:mm:ss"),
                            qt(machineAndUser()), form ? form->windowTitle() : "", qt(failure).simplified()};
    if (QFile log(errorLogFile); log.open(QIODevice::Append | QIODevice::Text))
        log.write(entry.join('\t').toUtf8() + '\n');
}

void displayErrorLog(const Call& call) {
    // Skipping empty parts drops the one behind the last line break, so the size is the number of
    // entries.
    const QStringList lines = qt(readLog(call.prompts())).remove('\r').split('\n', Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return;
    QList<QStringList> rows;
    // Entries are appended, so reading from the end gives the latest first. Of 620 lines, those
    // from 620 down to 121 are shown.
    for (auto line = lines.rbegin(); line != lines.rend() && rows.size() < mostShown; ++line)
        rows.push_back(line->split('\t'));

    Dialog app_errorlogviewer(call, "Error Log");
    app_errorlogviewer.traits.maximiseBox = true;
    QTableWidget* list = app_errorlogviewer.list({"Time", "User", "Window", "Error"}, rows, {1000, 380});
    list->setVerticalScrollMode(QTableView::ScrollPerPixel);
    // Makes rows taller or lower as their text wraps in the new column width. Being queued, it
    // runs after the header has finished the resize.
    QObject::connect(list->horizontalHeader(), &QHeaderView::sectionResized, list,
                     &QTableView::resizeRowsToContents, Qt::QueuedConnection);
    // Counts the lines, not the rows, which stop at the limit; with exactly 500 entries all are
    // shown.
    const std::string remark = lines.size() > mostShown
                                   ? "Only the latest errors are shown; Export Log gives all."
                                   : "The latest error comes first.";
    app_errorlogviewer.inform(forms::column(forms::custom(list), forms::note(remark)));
}

void exportErrorLog(const Call& call) {
    const std::string log = readLog(call.prompts());
    if (log.empty())
        return;
    const std::string file = call.prompts().chooseFile({.title = "Export Log",
                                                        .kind = "Text files",
                                                        .extensions = "txt",
                                                        .proposed = "errors.txt",
                                                        .mustExist = false});
    if (file.empty())
        return;
    tables::writeWholeFile(tables::resolvePath(file), log);
    call.prompts().mention("The error log was written to " + file);
}

void purgeErrorLog(const Call& call) {
    // The log is read first so that the question is not asked about an empty one.
    if (!readLog(call.prompts()).empty() && call.prompts().confirm("Remove all entries from the error log?"))
        tables::orSystem(nullptr).remove(errorLogFile);
}

} // namespace shell
