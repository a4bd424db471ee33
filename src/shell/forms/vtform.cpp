/*
 * Ties one buffered table to a form whose footer is the record button bar. Edits wait in the
 * table's buffer until the bar's UpdateRows writes them, and saving and closing both call leave()
 * first. The derived form calls setFields or setPages once its further tables are open.
 */
#include "shell/forms/vtform.hpp"

#include "platform/forms/grid/browse_window.hpp"

namespace shell {

vtform::vtform(const Call& caller, const tables::TableDeclaration& table, const std::string& caption,
               const std::string& heading, std::string_view order)
    : AppForm(caller, caption), field(table), declaration_(table), table_(openBuffered(table.name, order)) {
    setHeading(heading);
    sizeByMarker();
}

tables::Cursor& vtform::openBuffered(const std::string& table, std::string_view order) {
    tables::Cursor& cursor = open(table, order);
    cursor.setBuffered(true);
    return cursor;
}

void vtform::setFields(const forms::Item& body) {
    setBody(body);
    setFooter(Txtbtns1.build());
    Txtbtns1.remember();
    // The bar learns here whether the table starts without a record, before setMode puts it in its
    // idle state.
    Txtbtns1.EndFile = table_.eof();
    Txtbtns1.setMode(false);
}

void vtform::cmdBrowse() {
    const tables::RecordNumber before = table_.recordNumber();
    const forms::BrowseOptions options{.layout = alias(), .declaration = &declaration_};
    // Escape returns to the record held before browsing; any other ending keeps the one reached in
    // the window.
    if (forms::browse(desktop(), workspace(), alias(), options) == forms::BrowseEnd::Escaped)
        table_.goTo(before);
    Txtbtns1.findPosition();
}

void vtform::saveEdits() {
    // A refusal by leave() stops the commit, and the bar then stays in edit mode.
    if (leave() && Txtbtns1.UpdateRows())
        Txtbtns1.setMode(false);
}

void vtform::revertEdits() {
    commitQuietly();
    if (Txtbtns1.EditMode)
        return Txtbtns1.cmdEdit();
    Txtbtns1.revertRows();
    refresh();
}

bool vtform::mayClose() {
    if (!hasTyping() && !Txtbtns1.hasPendingChanges())
        return true;
    switch (desktop().askAboutUnsaved(*this)) {
    case forms::Desktop::Unsaved::Save:
        return leave() && Txtbtns1.UpdateRows();
    case forms::Desktop::Unsaved::Discard:
        return true;
    default:
        return false;
    }
}

void vtframe::setPages(std::vector<forms::Page> pages) {
    vtframe1 = new forms::Pages(*this, std::move(pages));
    setFields(forms::custom(vtframe1));
}

} // namespace shell
