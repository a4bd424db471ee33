/*
 * Creates tables that are missing, fills them, and finds the data folder through the saved
 * settings. DataFolder turns a bare table name into a path and leaves the creating to
 * installTable. The settings must be in place, and the current folder chosen, before a DataFolder
 * is made.
 */
#include "office/new_tables.hpp"

#include "platform/tables/error.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/settings.hpp"

namespace office {

void appendRows(tables::Cursor& table, const std::vector<tables::Row>& rows) {
    auto next = rows.begin();
    tables::appendAll(table, [&](tables::Row& row) {
        if (next == rows.end())
            return false;
        row = *next++;
        return true;
    });
}

void installTable(const tables::Path& file, const tables::TableDeclaration& table,
                  const std::vector<tables::Row>& rows) {
    // An existing table stays as it is, even an empty one: the rows are not added to it.
    if (std::filesystem::exists(file))
        return;
    for (const char* extension : {".fpt", ".cdx"})
        if (const tables::Path stray = tables::companionPath(file, extension); std::filesystem::exists(stray))
            throw tables::Error("The file " + tables::pathText(stray) +
                                " is there without its table. Restore the table, or move that file away.");
    tables::createTable(file, table.fields, table.tags);
    // Without rows the new table isn't opened at all.
    if (!rows.empty()) {
        tables::Cursor cursor(file);
        appendRows(cursor, rows);
    }
}

DataFolder::DataFolder() {
    tables::Variables settings;
    shell::restoreSettings(settings);
    name_ = shell::dataFolder(tables::Workspace(settings));
}

tables::Path DataFolder::file(const std::string& table) const {
    // The parts are joined as they are, so the folder's name must bring its own separator: "DATA\"
    // and "guard" give "DATA\guard.dbf".
    return tables::resolvePath(name_ + table + ".dbf");
}

bool DataFolder::has(const std::string& table) const {
    return std::filesystem::exists(file(table));
}

void DataFolder::install(const tables::TableDeclaration& table, const std::vector<tables::Row>& rows) const {
    installTable(file(table.name), table, rows);
}

} // namespace office
