/*
 * Pairs bare values with field names and appends the rows to a table without records; the shorter
 * overload takes the names from the declaration and calls the other.
 */
#include "office/sample_table.hpp"

#include "office/new_tables.hpp"

namespace office {

void addSampleTable(const tables::TableDeclaration& table, const SampleRows& rows) {
    std::vector<std::string> fields;
    for (const tables::Field& field : table.fields)
        fields.push_back(field.name);
    addSampleTable(table, fields, rows);
}

void addSampleTable(const tables::TableDeclaration& table, const std::vector<std::string>& fields,
                    const SampleRows& rows) {
    const DataFolder data;
    data.install(table);
    tables::Cursor cursor(data.file(table.name));
    if (cursor.recordCount() > 0)
        return;
    std::vector<tables::Row> named;
    for (const std::vector<tables::Value>& values : rows) {
        tables::Row& row = named.emplace_back();
        // The row's size before insertion picks the next field. One value too many throws
        // std::out_of_range before any row is appended.
        for (const tables::Value& value : values)
            row.emplace_back(fields.at(row.size()), value);
    }
    appendRows(cursor, named);
}

} // namespace office
