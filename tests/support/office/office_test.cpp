/*
 * Sets up the office application for a test and gives short ways to run its programs, fill tables
 * and read them back. Programs are run through the clerk, whereas tables are opened, filled and
 * read directly in the workspace. useCounty() deletes and replaces the data folder and then runs
 * the program's own update on it, so it belongs before a test opens any table there.
 */
#include "support/office/office_test.hpp"

#include "office/office.hpp"
#include "program/whole_catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/settings.hpp"
#include "support/files/table_checks.hpp"
#include "utilities/update/folders.hpp"

#include <filesystem>

namespace support {
namespace {

// The field's type follows the value's: numbers get width 14 with 4 decimals, and whatever is
// neither a number nor a date becomes text of 60 characters.
tables::Field fieldFor(const std::string& name, const tables::Value& value) {
    switch (value.type()) {
    case tables::Value::Type::Number:
        return tables::numeric(name, 14, 4);
    case tables::Value::Type::Date:
        return tables::date(name);
    default:
        return tables::character(name, 60);
    }
}

} // namespace

OfficeTest::OfficeTest() : catalog(program::wholeCatalog()) {
    office::install();
    shell::restoreSettings(application.settings());
    clerk.run([this] { goApp.show(); });
}

void OfficeTest::open(const std::string& program) {
    clerk.run([this, program] { application.run(program); });
}

void OfficeTest::useCounty() {
    namespace fs = std::filesystem;
    fs::remove_all("DATA");
    fs::remove(shell::settingsFile);
    copyCounty();
    // The constructor restored the settings before these files were replaced, so they are read
    // again.
    shell::restoreSettings(application.settings());

    // Templates of the county's own tables alone, and not of those replaced each time: the update is to
    // bring what is there to the declarations, and to add or replace nothing.
    office::installUpdateFolders();
    for (const auto& entry : fs::directory_iterator(tables::resolvePath(utilities::updateFolder))) {
        const std::string table = entry.path().stem().string();
        const bool replaced = table == "filestat" || table.starts_with("gps");
        // A memo file is judged by the .dbf of the same name, so both files of a table stay or go
        // together. With DATA/parcel.dbf present, parcel.dbf and parcel.fpt both stay; without it,
        // both are removed. Only dfilter is looked for outside DATA.
        const fs::path installed = table == "dfilter" ? "dfilter.dbf" : "DATA/" + table + ".dbf";
        const bool isTable = entry.path().extension() == ".dbf" || entry.path().extension() == ".fpt";
        if (isTable && (replaced || !fs::exists(installed)))
            fs::remove(entry.path());
    }
    fs::remove(shell::markerFile(utilities::updateFolder, shell::markerTemplate));
    open("updtbvd");
    clerk.expectMessage("Press Y to Confirm System Update", "Y");
    clerk.expectMessage("System Update Completed - Please run Index Data Files");
    clerk.press("Esc");
    // An upgraded table has no tags until it is indexed again.
    if (!fs::is_empty(tables::resolvePath(utilities::backupFolder))) {
        // An empty backup folder is taken to mean that no table was upgraded, and the indexing is
        // skipped.
        open("tbvdidx");
        clerk.press("Esc");
    }
    // Both folders go, so the test starts with neither templates nor backups left over from this
    // preparation.
    fs::remove_all(tables::resolvePath(utilities::updateFolder));
    fs::remove_all(tables::resolvePath(utilities::backupFolder));
}

void OfficeTest::popUp(const std::string& program, const std::string& popfield) {
    clerk.run([this, program, popfield] { shell::Call{application, workspace, popfield}.run(program); });
}

tables::Cursor OfficeTest::table(const std::string& name, const std::string& order) {
    return shell::openTable(workspace, name, order);
}

void OfficeTest::add(const std::string& name, const tables::Row& row) {
    table(name).append(row);
}

std::vector<std::string> OfficeTest::column(const std::string& name, const std::string& field,
                                            const std::string& order) {
    // The values come in the order of the given tag, each shown with its field's own number of
    // decimals. A table without records gives an empty list.
    std::vector<std::string> values;
    for (tables::Cursor cursor = table(name, order); !cursor.eof(); cursor.skip())
        values.push_back(cursor.get(field).display(cursor.field(field).decimals));
    return values;
}

void OfficeTest::create(const tables::TableDeclaration& declaration, const std::vector<tables::Row>& rows) {
    // The file is created first and then opened by name through the workspace, like any other
    // table; the rows are appended in the order given.
    tables::createTable(shell::tableFile(workspace, declaration.name), declaration.fields, declaration.tags);
    tables::Cursor cursor = table(declaration.name);
    for (const tables::Row& row : rows)
        cursor.append(row);
}

// Builds a table of one record whose fields are derived from the row itself. The workspace keeps
// the cursor, so the reference is good only while it stays there.
tables::Cursor& OfficeTest::record(const std::string& alias, const tables::Row& row) {
    std::vector<tables::Field> fields;
    for (const auto& [name, value] : row)
        fields.push_back(fieldFor(name, value));
    // The count of open cursors keeps file names apart when an alias is used again: "parcel" with
    // two cursors open becomes parcel2.dbf, and with three parcel3.dbf.
    const tables::Path file = folder.path() / (alias + std::to_string(workspace.cursors().size()) + ".dbf");
    tables::createTable(file, fields);
    tables::Cursor& cursor = workspace.add(alias, tables::Cursor(file));
    // Buffering is switched on before the append, so the row is already added in that mode.
    cursor.setBuffered(true);
    cursor.append(row);
    return cursor;
}

} // namespace support
