#pragma once

#include "shell/forms/app_form.hpp"

#include <optional>

class QTableWidget;

namespace shell {

/// What the framework's dialogs share: they are modal, Esc cancels, and Enter presses the first button.
class Dialog : public AppForm {
public:
    Dialog(const Call& call, const std::string& caption);

    /// Shows the dialog, and returns the place among `answers` of the button that closed it; nothing when it
    /// was cancelled. `accepts` may keep the dialog open, after saying why.
    std::optional<int> ask(const forms::Item& body, const std::vector<std::string>& answers = {"OK"},
                           const std::function<bool(int)>& accepts = {});
    /// Shows a dialog that asks nothing.
    void inform(const forms::Item& body);

    /// A box for a variable of the dialog's own.
    forms::Box box(const std::string& variable, const std::string& caption, const tables::Value& value = {});
    /// A drop-down list for such a variable.
    forms::Box choice(const std::string& variable, const std::string& caption,
                      const std::vector<std::string>& entries, std::size_t chosen = 0);
    /// The place of what is chosen in that list.
    std::size_t chosen(const std::string& variable, const std::vector<std::string>& entries) const;
    /// A check box that keeps `flag` up to date.
    forms::Item check(const std::string& caption, bool& flag);
    /// A list for `forms::custom`, on its first row. A double click answers as Enter does.
    QTableWidget* list(const QStringList& headings, const QList<QStringList>& rows, QSize size);

private:
    void run(const forms::Item& body, const forms::Item& footer);

    forms::Action onEnter_;
};

} // namespace shell
