#pragma once

#include "platform/tables/workspace.hpp"

// Where the tables and marker files lie. The settings are read anew each time, so a confirmed Data Location
// holds for whatever is opened next.
namespace shell {

/// `cfsysdrv`, as the settings spell it.
std::string programFolder(const tables::Workspace& workspace);
/// `cfsysdrv` followed by `cfi`, or by one of its equal copies.
std::string dataFolder(const tables::Workspace& workspace, std::string_view setting = "cfi");
/// `cfsysdrv`, `cfsysdir` and `cfi`: where the sibling programs keep their marker files.
std::string markerFolder(const tables::Workspace& workspace);

/// Throws, naming the folder and where it is set, when the data folder does not exist: a program that works
/// on every table of the folder asks first, as a form finds out on opening its table.
void expectDataFolder(const tables::Workspace& workspace);

tables::Path tableFile(const tables::Workspace& workspace, std::string_view table);
bool tableExists(const tables::Workspace& workspace, std::string_view table);
/// Opens a table of the data folder, shared, on the first record of the order.
tables::Cursor openTable(const tables::Workspace& workspace, std::string_view table,
                         std::string_view order = {});
/// The same for a table that this program's structure update and installation add to a data folder: when it
/// is missing, the failure names it and says what adds it.
tables::Cursor openOwnTable(const tables::Workspace& workspace, std::string_view table,
                            std::string_view order = {});

/// Marker files switch something on by being there. The System Variables form makes them from this one.
inline constexpr auto markerTemplate = "marker";

tables::Path markerFile(const std::string& folder, std::string_view marker);
bool markerExists(const std::string& folder, std::string_view marker);

/// The client exception: whether the owner's name begins with "Tepra".
bool ownerIsTepra(const tables::Workspace& workspace);

} // namespace shell
