/*
 * Shows a table's fields in a modal grid window and tells the caller how the user left it.
 * `browse` keeps the window on its stack: the constructor sets up grid, footer and keys,
 * `runModal` shows it, and `end` is read afterwards. The window borrows the caller's workspace, so
 * both work on the same cursor and the tables stay open when it goes. The layout is read from the
 * preferences at the end of construction and written back on closing.
 */
#include "platform/forms/grid/browse_window.hpp"

#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/grid/grid.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"

#include <QHeaderView>
#include <QSettings>

#include <algorithm>

namespace forms {
namespace {

std::vector<Column> columnsOf(const tables::Cursor& cursor, const tables::TableDeclaration* declaration) {
    std::vector<Column> columns;
    for (const auto& [name, value] : cursor.row()) {
        const tables::Field* field = declaration ? declaration->find(name) : nullptr;
        // A caption that several fields share says too little without its place on the form.
        const bool captioned =
            field && !field->caption.empty() &&
            std::ranges::count(declaration->fields, field->caption, &tables::Field::caption) == 1;
        // With two fields captioned `Name:` both fall back on their own names, while a single
        // `City:` heads its column as `City`.
        const std::string heading =
            captioned ? qt(field->caption).remove(':').toStdString() : tables::proper(name);
        columns.push_back({.field = name, .heading = heading});
    }
    return columns;
}

/// What the window lets the user do, in its footer.
std::string howToUse(const BrowseOptions& options, const std::vector<Column>& columns) {
    if (!options.mayEdit)
        return "Enter shows the record.";
    const auto fixed = std::ranges::find(columns, options.fixedField, &Column::field);
    return "Enter shows the record. Type, or press F2, to change a cell" +
           (fixed == columns.end() ? std::string(".")
                                   : "; the " + fixed->heading + " column cannot be changed.");
}

class BrowseWindow : public Form {
public:
    // `cursor_` is declared before `grid_`, whose initialiser reads it through `columnsOf`. The
    // form, as parent, owns the grid.
    BrowseWindow(Desktop& desktop, tables::Workspace& workspace, const std::string& alias,
                 const BrowseOptions& options)
        : Form(desktop, workspace, tables::proper(alias)), cursor_(workspace.cursor(alias)),
          grid_(new Grid(*this, cursor_, alias, columnsOf(cursor_, options.declaration))),
          layoutKey_("browse-" + qt(options.layout)) {
        grid_->horizontalHeader()->setSectionsMovable(true);
        grid_->setVisibleRows(20);
        grid_->onChosen = [this] { release(); };
        if (options.mayEdit)
            grid_->allowEditing(options.fixedField);
        setBody(grid_->item());

        Items footer{note(howToUse(options, grid_->columns())), gap()};
        if (options.mayDelete) {
            footer.push_back(button("De&lete Record", [this] { deleteRecord(); }).status("Ctrl+Delete"));
            onKey(Qt::CTRL | Qt::Key_Delete, [this] { deleteRecord(); });
        }
        // `end_` is left at `Chosen` here, as it is by the grid's choice and the close box;
        // `escape` alone changes it.
        setFooter(buttons(footer, button("Sh&ow Record", [this] { release(); }),
                          button("Cancel", [this] { escape(); }).cancels()));
        // The form first asks the active control whether it keeps a key, so this runs only when
        // that control does not want Esc.
        onKey(Qt::Key_Escape, [this] { escape(); });
        restoreLayout();
    }

    BrowseEnd end() const { return end_; }
    tables::Cursor* table() override { return &cursor_; }

private:
    void escape() {
        end_ = BrowseEnd::Escaped;
        release();
    }

    void deleteRecord() {
        // Typing is settled before the question, and a refused commit ends the matter there. The
        // grid reloads afterwards because it shows rows read earlier.
        if (commit() && grid_->hasCurrentRow() &&
            prompts().confirm("Are you sure you want to delete this record?", Icon::Question,
                              "Delete Warning")) {
            cursor_.remove();
            grid_->reload();
        }
    }

    bool mayClose() override { return commit(); }

    void restoreLayout() {
        const QSettings& kept = desktop().preferences();
        // On first use nothing is stored: the place comes back empty, which opens the window
        // centred, and the count reads 0, so the columns keep their computed widths.
        traits.place = kept.value(layoutKey_ + "/place").toRect();
        traits.maximised = kept.value(layoutKey_ + "/maximised").toBool();
        // A layout from before a structure update no longer fits.
        if (kept.value(layoutKey_ + "/count").toInt() == grid_->horizontalHeader()->count())
            grid_->horizontalHeader()->restoreState(kept.value(layoutKey_ + "/columns").toByteArray());
    }

    // `release` calls this on every way out, so the layout is kept after Esc too. The count is
    // stored because `restoreLayout` accepts the column state only for the same number of columns.
    void closing() override {
        QSettings& kept = desktop().preferences();
        kept.setValue(layoutKey_ + "/place", traits.place);
        kept.setValue(layoutKey_ + "/maximised", traits.maximised);
        kept.setValue(layoutKey_ + "/count", grid_->horizontalHeader()->count());
        kept.setValue(layoutKey_ + "/columns", grid_->horizontalHeader()->saveState());
    }

    tables::Cursor& cursor_;
    Grid* grid_;
    QString layoutKey_;
    BrowseEnd end_ = BrowseEnd::Chosen;
};

} // namespace

BrowseEnd browse(Desktop& desktop, tables::Workspace& workspace, const std::string& alias,
                 const BrowseOptions& options) {
    BrowseWindow window(desktop, workspace, alias, options);
    desktop.runModal(window);
    return window.end();
}

} // namespace forms
