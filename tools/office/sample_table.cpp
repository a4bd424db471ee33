#include "office/sample_table.hpp"

#include "platform/tables/cursor.hpp"

namespace office {

void addSampleTable(const tables::TableDeclaration& table, const SampleRows& rows) {
    std::vector<std::string> fields;
    for (const tables::Field& field : table.fields)
        fields.push_back(field.name);
    addSampleTable(table, fields, rows);
}

void addSampleTable(const tables::TableDeclaration& table, const std::vector<std::string>& fields,
                    const SampleRows& rows) {
    const std::string file = "DATA\\" + table.name + ".dbf";
    if (!tables::fileExists(file))
        tables::createTable(tables::resolvePath(file), table.fields, table.tags);

    tables::Cursor cursor(tables::resolvePath(file));
    if (cursor.recordCount() > 0)
        return;
    for (const std::vector<tables::Value>& values : rows) {
        tables::Row row;
        for (const tables::Value& value : values)
            row.emplace_back(fields.at(row.size()), value);
        cursor.append(row);
    }
}

} // namespace office
