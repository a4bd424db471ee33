/*
 * Offers the forms and reports found in the application's own menus and runs the one picked. The
 * dialogs all pass through choose(), which hands back a program name, and runChosen() treats an
 * empty name as a cancelled dialog. Favourites are stored as program names only and are matched
 * against the menus again each time they are read.
 */
#include "shell/framework/commands/documents.hpp"

#include "platform/forms/qt_text.hpp"
#include "shell/forms/vtform.hpp"
#include "shell/framework/dialog.hpp"

#include <QSettings>
#include <QTableWidget>

#include <algorithm>

using forms::qt;

namespace shell {
namespace {

constexpr auto favoritesKey = "favorites";

// Copies the matching bars in menu order, pad by pad; this is also the order of the rows in the
// dialogs.
std::vector<OwnBar> documents(std::initializer_list<Opens> kinds = {Opens::Form, Opens::Report}) {
    std::vector<OwnBar> found;
    for (const OwnPad& pad : ownPads())
        for (const OwnBar& bar : pad.bars)
            if (std::ranges::count(kinds, bar.opens) > 0)
                found.push_back(bar);
    return found;
}

/// The program of the chosen document; empty when the dialog is cancelled.
std::string choose(const Call& call, const std::string& caption, const std::string& heading,
                   const std::string& answer, const std::vector<OwnBar>& offered) {
    // Row n must stay the n-th entry of the offered list, because the answer is looked up by row
    // number.
    QList<QStringList> rows;
    for (const OwnBar& document : offered)
        rows.push_back({qt(document.caption), document.opens == Opens::Form ? "Form" : "Report"});
    Dialog dialog(call, caption);
    dialog.setHeading(heading);
    // Two rows more than there are documents, each 8 pixels taller than the font: 5 documents in a
    // 16 pixel font give (5 + 2) * (16 + 8) = 168.
    const int height = (int(rows.size()) + 2) * (dialog.fontMetrics().height() + 8);
    QTableWidget* list = dialog.list({"Document", "Kind"}, rows, {400, height});
    return dialog.ask(forms::custom(list), {answer}) ? offered.at(list->currentRow()).program : "";
}

/// The new-or-open dialog.
std::string app_newopen(const Call& call, const std::string& caption, const std::string& heading) {
    return choose(call, caption, heading, "OK", documents({Opens::Form}));
}

/// The start-up form, which also picks favourites.
std::string app_favoritepicker(const Call& call, const std::string& caption, const std::string& answer) {
    return choose(call, caption, "Choose a form or report", answer, documents());
}

// True means that a document was chosen and its program was called, not that a form is now open.
bool runChosen(const Call& call, const std::string& program) {
    if (!program.empty())
        call.application.run(program);
    return !program.empty();
}

} // namespace

void newDocument(const Call& call) {
    const forms::Desktop& desktop = call.application.desktop();
    // The program has to run first, because the lines below look for its form as the active one.
    // If that is no vtform, no record is added.
    if (!runChosen(call, app_newopen(call, "New", "Add a record with")))
        return;
    // Over an empty table a form may have started a record by itself.
    if (auto* form = dynamic_cast<vtform*>(desktop.activeForm()); form && !form->Txtbtns1.EditMode)
        form->Txtbtns1.cmdAdd();
}

void openDocument(const Call& call) {
    runChosen(call, app_newopen(call, "Open", "Choose a form"));
}

void quickStart(const Call& call) {
    runChosen(call, app_favoritepicker(call, "Quick Start", "Run"));
}

std::vector<OwnBar> favorites(const QSettings& preferences) {
    const std::vector<OwnBar> all = documents();
    std::vector<OwnBar> kept;
    // A stored program that is in no menu now is passed over but stays in the preferences, so it
    // shows again once its bar is back.
    for (const QString& program : preferences.value(favoritesKey).toStringList())
        if (const auto found = std::ranges::find(all, program.toStdString(), &OwnBar::program);
            found != all.end())
            kept.push_back(*found);
    return kept;
}

void addFavorite(const Call& call) {
    const QString program = qt(app_favoritepicker(call, "Add to Favorites", "Add"));
    QSettings& preferences = call.application.desktop().preferences();
    const QStringList kept = preferences.value(favoritesKey).toStringList();
    // A cancelled dialog gives an empty name, and a program already in the list is not added
    // twice. New ones go to the end, which keeps the order of adding.
    if (!program.isEmpty() && !kept.contains(program))
        preferences.setValue(favoritesKey, kept + QStringList{program});
}

void clearFavorites(const Call& call) {
    if (call.prompts().confirm("Clear the list of Favorites?"))
        call.application.desktop().preferences().remove(favoritesKey);
}

} // namespace shell
