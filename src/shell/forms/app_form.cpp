/*
 * Ties a form to the application that called it. The constructor passes on the caller's workspace
 * or none, the two open methods add tables to the form's workspace and report their findings, and
 * the popup key hands the active box to a dispatcher program.
 */
#include "shell/forms/app_form.hpp"

#include "shell/data/data_folder.hpp"

namespace shell {

AppForm::AppForm(const Call& caller, const std::string& caption, Tables tables)
    : Form(caller.application.desktop(), caller.application.settings(), caption,
           tables == Tables::Callers ? &caller.workspace : nullptr),
      application_(caller.application) {}

tables::Cursor& AppForm::open(const std::string& table, std::string_view order) {
    tables::Cursor& cursor = workspace().add(table, openTable(workspace(), table, order));
    application_.tellFindings(cursor);
    return cursor;
}

tables::Cursor& AppForm::openOwn(const std::string& table, std::string_view order) {
    tables::Cursor& cursor = workspace().add(table, openOwnTable(workspace(), table, order));
    application_.tellFindings(cursor);
    return cursor;
}

void AppForm::usePopups(const std::string& dispatcher, PopupsFrom controls) {
    onKey(Qt::Key_F5, [this, dispatcher, controls] { popUp(dispatcher, controls); });
}

void AppForm::popUp(const std::string& dispatcher, PopupsFrom controls) {
    if (!editable())
        return;
    const forms::Control* control = activeControl();
    if (controls == PopupsFrom::TextBoxes && !(control && control->isTextBox())) {
        prompts().tell("Place cursor in textbox first");
        return;
    }
    // What is typed must reach its variable before the dispatcher runs; when the commit fails, no
    // popup opens.
    if (!commit())
        return;
    // The dispatcher gets the box's name both in `popfield1` and in its call; without an active
    // control it is empty.
    const std::string popfield = control ? control->source() : "";
    application_.settings().set("popfield1", popfield);
    call(popfield).run(dispatcher);
    refresh();
}

void AppForm::sizeByMarker() {
    traits.maximised = markerExists(programFolder(workspace()), "maxk");
}

} // namespace shell
