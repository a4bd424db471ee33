#pragma once

#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "shell/application.hpp"

namespace shell {

/// Whether a form opens tables of its own, or works in those of its caller.
enum class Tables { Own, Callers };

/// Which controls the popup key serves.
enum class PopupsFrom { AnyControl, TextBoxes };

/// What all the program's forms share: tables from the data folder, and the popup key.
class AppForm : public forms::Form {
public:
    AppForm(const Call& caller, const std::string& caption, Tables tables = Tables::Own);

    Application& application() const { return application_; }
    /// For running a program of the catalog in this form's workspace.
    Call call(const std::string& popfield = {}) const { return {application_, workspace(), popfield}; }

protected:
    /// Opens a table of the data folder under its own name.
    tables::Cursor& open(const std::string& table, std::string_view order = {});
    /// The same for a table of this program's own, which its structure update and installation add.
    tables::Cursor& openOwn(const std::string& table, std::string_view order = {});

    /// Makes F5, and so F10, hand the active control to a dispatcher while the form is editable.
    void usePopups(const std::string& dispatcher, PopupsFrom controls = PopupsFrom::AnyControl);
    /// What that key does, for a form that has more to decide.
    void popUp(const std::string& dispatcher, PopupsFrom controls = PopupsFrom::AnyControl);

    /// Opens maximised when the marker `maxk` says so.
    void sizeByMarker();

private:
    Application& application_;
};

/// The program that opens a form, made from its `Call`, and returns at once.
template <class FormClass>
void opens(const Call& call) {
    call.application.desktop().open(std::make_unique<FormClass>(call));
}

/// The program that opens a form modally, and waits for it.
template <class FormClass>
void opensModal(const Call& call) {
    FormClass form(call);
    call.application.desktop().runModal(form);
}

} // namespace shell
