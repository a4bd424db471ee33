#include "shell/data/data_folder.hpp"

#include "platform/tables/text.hpp"

#include <stdexcept>

namespace shell {
namespace {

bool isFile(const tables::Path& path) {
    std::error_code unreadable;
    return std::filesystem::is_regular_file(path, unreadable);
}

/// A wrong Data Location leaves every table missing, and the clerk must hear where to mend it.
void expectFolderOf(const tables::Path& file) {
    std::error_code unreadable;
    if (!file.has_parent_path() || std::filesystem::is_directory(file.parent_path(), unreadable) ||
        isFile(file))
        return;
    throw std::runtime_error("Cannot open " + tables::pathText(file) + ": the data folder " +
                             tables::pathText(file.parent_path()) +
                             " does not exist.\nSystem > System Variables > Data Location names it.");
}

} // namespace

std::string programFolder(const tables::Workspace& workspace) {
    return tables::trim(workspace.text("cfsysdrv"));
}

std::string dataFolder(const tables::Workspace& workspace, std::string_view setting) {
    return programFolder(workspace) + tables::trim(workspace.text(setting));
}

std::string markerFolder(const tables::Workspace& workspace) {
    return dataFolder(workspace, "cfsysdir") + tables::trim(workspace.text("cfi"));
}

tables::Path tableFile(const tables::Workspace& workspace, std::string_view table) {
    return tables::resolvePath(dataFolder(workspace) + std::string(table) + ".dbf");
}

bool tableExists(const tables::Workspace& workspace, std::string_view table) {
    return isFile(tableFile(workspace, table));
}

tables::Cursor openTable(const tables::Workspace& workspace, std::string_view table, std::string_view order) {
    expectFolderOf(tableFile(workspace, table));
    tables::Cursor cursor(tableFile(workspace, table));
    if (!order.empty()) {
        cursor.setOrder(order);
        cursor.goTop();
    }
    return cursor;
}

tables::Cursor openOwnTable(const tables::Workspace& workspace, std::string_view table,
                            std::string_view order) {
    expectFolderOf(tableFile(workspace, table));
    if (!tableExists(workspace, table))
        throw std::runtime_error("The table " + std::string(table) +
                                 " is missing: " + tables::pathText(tableFile(workspace, table)) +
                                 " does not exist.\nSystem > Run System Update adds it, as does installing "
                                 "the program again into this folder.");
    return openTable(workspace, table, order);
}

tables::Path markerFile(const std::string& folder, std::string_view marker) {
    return tables::resolvePath(folder + std::string(marker) + ".flg");
}

bool markerExists(const std::string& folder, std::string_view marker) {
    return isFile(markerFile(folder, marker));
}

bool ownerIsTepra(const tables::Workspace& workspace) {
    return workspace.text("cfcompany").starts_with("Tepra");
}

} // namespace shell
