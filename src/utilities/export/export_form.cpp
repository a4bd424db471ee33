/*
 * Exports a table file that the clerk picks, by way of a short-lived copy. cmdopts does the work:
 * it checks the chosen file, saves its name in xlsfile, has the table copied without memos into
 * the data folder under a random name, and has build lend that copy to the workspace, where
 * dbxexcel finds it by the same name. The copy is deleted at the end. The form and cmdopts share
 * the current row of xlsfile, which the form's box edits.
 */
#include "utilities/export/export_form.hpp"

#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/forms/rptform.hpp"
#include "utilities/export/builder.hpp"

#include <random>

using namespace forms;

namespace utilities {
namespace {

/// "_" and seven characters that neither a table nor a workbook of the data folder has.
std::string workTableName(const tables::Workspace& workspace) {
    constexpr std::string_view characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    for (;;) {
        std::string name = "_";
        // The leading "_" also marks the table for delwork, so that a copy left behind is cleared
        // by a later index run.
        while (name.size() < 8)
            name += characters[random() % characters.size()];
        // dbxexcel names the workbook after the alias, so a name that is free only as a table
        // could still hit an earlier export.
        if (!shell::tableExists(workspace, name) &&
            !tables::fileExists(shell::dataFolder(workspace) + name + ".xls"))
            return name;
    }
}

/// A cell takes no memo, nor a field of a type that we cannot read.
std::vector<tables::Field> copyWithoutMemos(shell::Application& application, const std::string& source,
                                            const tables::Path& copy) {
    tables::Cursor chosen(tables::resolvePath(source), {.readOnly = true});
    application.tellFindings(chosen);
    std::vector<tables::Field> fields;
    for (const auto& [name, value] : chosen.row())
        if (chosen.field(name).type != tables::FieldType::Memo)
            fields.push_back(chosen.field(name));
    // Thrown before createTable, so no copy without columns is made.
    if (fields.empty())
        throw std::runtime_error(source + " has only memo fields, which a spreadsheet cannot take.");
    tables::createTable(copy, fields);
    tables::Cursor(copy).appendFrom(chosen);
    // These describe the source's fields, not the copy's, since dbxexcel needs the types from
    // before currency became a plain number.
    return fields;
}

class ExportForm : public shell::rptform {
public:
    explicit ExportForm(const shell::Call& call)
        : rptform(call, "DBXEXCEL", "Export a Table to Excel"), xlsfile_(openOwn("xlsfile")) {
        xlsfile_.setBuffered(true);
        // An empty xlsfile gets a blank row, since the box below needs a record to edit.
        if (xlsfile_.eof())
            xlsfile_.append();
        setBody(group("Table", line(box("xlsfile.filename").width(48).wide(),
                                    button("&Select Table to Export", [this] { selectTable(); }))));
        setFooter(buttons(actionButton("&Continue", "Continue"), exitButton()));
    }

private:
    void selectTable() {
        xlsfile_.set("filename", prompts().chooseFile({.title = "Select Table to Export",
                                                       .kind = "Tables",
                                                       .extensions = "dbf",
                                                       .proposed = shell::dataFolder(workspace())}));
    }

    void cmdopts() override {
        // The field has a fixed width, so a shorter path comes back padded with blanks.
        const std::string source = tables::trim(xlsfile_.text("filename"));
        if (!tables::fileExists(source)) {
            prompts().tell("Can not find that table");
            return;
        }
        // Failing to save costs only the remembered name; the export goes on from `source`, which
        // was read before.
        if (xlsfile_.update(tables::Conflict::Overwrite) == tables::Update::Saved)
            markUnchanged(); // Esc then leaves without asking: the name is kept
        else
            prompts().tell("The table's name cannot be remembered: xlsfile is locked by another user");

        const std::string name = workTableName(workspace());
        const std::string workFile = shell::dataFolder(workspace()) + name;
        const tables::Path copy = shell::tableFile(workspace(), name);
        // The copying runs inside the guarded call too, so that its errors, such as a table of
        // memos only, are met there.
        if (desktop().guarded([&] { build(name, copy, copyWithoutMemos(application(), source, copy)); }))
            prompts().tell("deleting work file" + workFile);
        // Reached whether or not the export succeeded. The cursors on the copy were local to the
        // calls above and are closed by now.
        tables::removeTable(copy);
    }

    void build(const std::string& name, const tables::Path& copy, const std::vector<tables::Field>& fields) {
        tables::Cursor workTable(copy);
        // Declared after workTable, so the loan ends before the cursor that it lends is destroyed.
        const tables::Workspace::Loan loan(workspace(), name, workTable);
        if (workTable.eof())
            prompts().tell("There are no records in that table");
        else
            dbxexcel(workspace(), prompts(), name, fields);
    }

    tables::Cursor& xlsfile_;
};

} // namespace

void openExportForm(const shell::Call& call) {
    shell::opensModal<ExportForm>(call);
}

} // namespace utilities
