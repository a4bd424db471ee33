#pragma once

#include "shell/forms/app_form.hpp"

namespace shell {

/// The dialog form class: report selections, action dialogs, browse filters and one-record editors. It opens
/// maximised when the marker `maxk` exists, unless the form says otherwise in its `traits`. Esc leaves it as
/// its Exit button does, asking first when something was changed.
class rptform : public AppForm {
public:
    rptform(const Call& caller, const std::string& caption, const std::string& heading,
            Tables tables = Tables::Own);

protected:
    /// The action chosen by the last button: "Printer", "Screen", "PDF", "XLS", "Continue" or "Exit".
    std::string prtwhere;

    /// The dialog's work, for the action in `prtwhere`.
    virtual void cmdopts() {}

    /// Sets `prtwhere` and runs `cmdopts`.
    forms::Button actionButton(const std::string& caption, const std::string& action);
    forms::Button exitButton(const std::string& caption = "E&xit");
};

} // namespace shell
