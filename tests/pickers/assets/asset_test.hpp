#pragma once

#include "office/asset_tables.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"
#include "support/office/office_test.hpp"

/// An office with the sample tables of the inventory, culvert, cost and sign modules.
class AssetTest : public support::OfficeTest {
protected:
    AssetTest() { office::addAssetTables(); }

    /// Opens a picker and goes past the check that its window was expected.
    void openPicker(const std::string& picker, const std::string& target) {
        popUp(picker, target);
        clerk.expectWindow(catalog.pickers().at(picker).caption);
    }

    void choose(const std::string& picker, const std::string& target, const std::string& cell) {
        openPicker(picker, target);
        clerk.doubleClickRow(cell);
        clerk.expectWindow("");
    }

    /// One column of the list in view.
    std::vector<std::string> listed(int column = 0) const {
        std::vector<std::string> cells;
        for (const std::string& row : clerk.rows())
            cells.push_back(QString::fromStdString(row).section('|', column, column).trimmed().toStdString());
        return cells;
    }

    /// The table on the first record whose field holds the value.
    tables::Cursor find(const std::string& name, const std::string& field, const tables::Value& value) {
        tables::Cursor cursor = table(name);
        while (!cursor.eof() && cursor.get(field) != value)
            cursor.skip();
        return cursor;
    }

    void setMarker(const std::string& marker) {
        support::writeFile(shell::markerFile(shell::markerFolder(workspace), marker));
    }

    void removeTable(const std::string& name) { std::filesystem::remove(shell::tableFile(workspace, name)); }

    static std::string id(int number) { return tables::str(number, 20); }

    static void expectFields(const tables::Cursor& record, const tables::Row& fields) {
        for (const auto& [name, value] : fields)
            EXPECT_EQ(record.get(name), value) << name;
    }
};
