#pragma once

#include "shell/data/ranges.hpp"
#include "shell/forms/choices.hpp"
#include "shell/forms/rptform.hpp"

namespace shell {

/// A report selection form: the user's choices, and the buttons that send the report to the printer, the
/// preview window, a PDF file or a spreadsheet. It is never opened maximised.
class ReportSelection : public rptform {
public:
    /// The form's `name` is that of its PDF file until the user chooses another.
    ReportSelection(const Call& caller, const std::string& name, const std::string& caption);

protected:
    struct Report {
        std::string ReportFileName; ///< of the report definition
        tables::Cursor mycursor;    ///< the records, in their order
        tables::Row variables;      ///< for the definition to print
    };

    /// Runs the form's query, anew for each output.
    virtual Report report() = 0;

    enum class Spreadsheet { Offered, None };
    void setChoices(const forms::Items& choices, Spreadsheet spreadsheet = Spreadsheet::Offered);

    /// Declares the ranges' variables, and gives their boxes.
    forms::Item rangeGroup(const Ranges& ranges);
    /// Declares a variable, and gives its drop-down list.
    forms::Box option(const std::string& variable, const std::string& caption,
                      const std::vector<std::string>& entries, const std::string& first);
    /// The query, with its count of records in the status bar.
    tables::Cursor select(const tables::Cursor& table, const tables::Filter& where,
                          const std::vector<std::string>& orderBy);

private:
    void cmdopts() final;
    void cmdGetDir();
};

} // namespace shell
