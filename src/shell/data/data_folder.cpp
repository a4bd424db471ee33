/*
 * Builds the paths of tables and marker files from the settings, and opens tables with failures
 * that a clerk can act on. Folder names are joined as plain text and then go through resolvePath.
 * The open functions check the folder before the table, so that a wrong folder is reported as such
 * and not as a missing table.
 */
#include "shell/data/data_folder.hpp"

#include "platform/tables/text.hpp"

#include <stdexcept>

namespace shell {
namespace {

// The error code keeps the check from throwing: a path that cannot be examined counts as no file.
bool isFile(const tables::Path& path) {
    std::error_code unreadable;
    return std::filesystem::is_regular_file(path, unreadable);
}

/// A wrong Data Location leaves every table missing, and the clerk must hear where to mend it.
std::string folderMissing(const tables::Path& folder) {
    return "the data folder " + tables::pathText(folder) +
           " does not exist.\nSystem > System Variables > Data Location names it.";
}

// An empty path passes, as it names no folder that could be missing.
bool isFolder(const tables::Path& folder) {
    std::error_code unreadable;
    return folder.empty() || std::filesystem::is_directory(folder, unreadable);
}

// Complains only when the folder is absent and the file cannot be found either. A table missing
// from an existing folder passes, and is left to the caller.
void expectFolderOf(const tables::Path& file) {
    if (!file.has_parent_path() || isFolder(file.parent_path()) || isFile(file))
        return;
    throw std::runtime_error("Cannot open " + tables::pathText(file) + ": " +
                             folderMissing(file.parent_path()));
}

} // namespace

std::string programFolder(const tables::Workspace& workspace) {
    return tables::trim(workspace.text("cfsysdrv"));
}

// No separator is added, so the settings must end in their own: "/srv/" and "roads/" lead to
// "/srv/roads/town.dbf", while "roads" without its slash would lead to "/srv/roadstown.dbf".
std::string dataFolder(const tables::Workspace& workspace, std::string_view setting) {
    return programFolder(workspace) + tables::trim(workspace.text(setting));
}

std::string markerFolder(const tables::Workspace& workspace) {
    return dataFolder(workspace, "cfsysdir") + tables::trim(workspace.text("cfi"));
}

void expectDataFolder(const tables::Workspace& workspace) {
    const tables::Path folder = tables::resolvePath(dataFolder(workspace));
    if (isFolder(folder))
        return;
    std::string text = folderMissing(folder);
    // folderMissing starts in lower case because it usually follows a colon; here its text opens
    // the message.
    text[0] = 'T';
    throw std::runtime_error(text);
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
        // The first record depends on the order, so the move has to follow setOrder. Without an
        // order the cursor stays where opening left it.
        cursor.goTop();
    }
    return cursor;
}

tables::Cursor openOwnTable(const tables::Workspace& workspace, std::string_view table,
                            std::string_view order) {
    expectFolderOf(tableFile(workspace, table));
    // Tested after the folder, because an update cannot help when the Data Location is wrong.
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
