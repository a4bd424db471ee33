#include "support/office/office_test.hpp"

#include "office/office.hpp"
#include "program/whole_catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/settings.hpp"

namespace support {
namespace {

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
    std::vector<std::string> values;
    for (tables::Cursor cursor = table(name, order); !cursor.eof(); cursor.skip())
        values.push_back(cursor.get(field).display(cursor.field(field).decimals));
    return values;
}

void OfficeTest::create(const tables::TableDeclaration& declaration, const std::vector<tables::Row>& rows) {
    tables::createTable(shell::tableFile(workspace, declaration.name), declaration.fields, declaration.tags);
    tables::Cursor cursor = table(declaration.name);
    for (const tables::Row& row : rows)
        cursor.append(row);
}

tables::Cursor& OfficeTest::record(const std::string& alias, const tables::Row& row) {
    std::vector<tables::Field> fields;
    for (const auto& [name, value] : row)
        fields.push_back(fieldFor(name, value));
    const tables::Path file = folder.path() / (alias + std::to_string(workspace.cursors().size()) + ".dbf");
    tables::createTable(file, fields);
    tables::Cursor& cursor = workspace.add(alias, tables::Cursor(file));
    cursor.setBuffered(true);
    cursor.append(row);
    return cursor;
}

} // namespace support
