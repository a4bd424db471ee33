#pragma once

#include "platform/tables/cursor.hpp"

namespace office {

void appendRows(tables::Cursor& table, const std::vector<tables::Row>& rows);

/// Makes the table with its tags and these records, unless there is one. Throws when only its memo or index
/// file is there, which the new table would overwrite.
void installTable(const tables::Path& file, const tables::TableDeclaration& table,
                  const std::vector<tables::Row>& rows = {});

/// The data folder that the current folder's settings file names.
class DataFolder {
public:
    DataFolder();

    /// As the settings spell it.
    const std::string& name() const { return name_; }
    tables::Path file(const std::string& table) const;
    bool has(const std::string& table) const;
    /// See `installTable`.
    void install(const tables::TableDeclaration& table, const std::vector<tables::Row>& rows = {}) const;

private:
    std::string name_;
};

} // namespace office
