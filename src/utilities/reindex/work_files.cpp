/*
 * Clears leftovers from the data folder and the program folder. delwork lists the candidates with
 * filesIn and deletes each in an attempt of its own, so a file that the table engine cannot remove
 * is noted in passedOver and the rest still go.
 */
#include "utilities/reindex/work_files.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"

namespace utilities {
namespace {

/// The names of the folder's files that have this extension in any letter case; none without the folder.
std::vector<std::string> filesIn(const std::string& folder, std::string_view extension) {
    const tables::Path path = tables::resolvePath(folder);
    std::vector<std::string> names;
    std::error_code error;
    // An error, such as a missing folder, ends the loop without throwing, and the names found so
    // far are returned.
    for (std::filesystem::directory_iterator entry(path.empty() ? "." : path, error), end;
         !error && entry != end; entry.increment(error)) {
        std::error_code vanished;
        if (tables::lower(tables::pathText(entry->path().extension())) == extension &&
            entry->is_regular_file(vanished))
            names.push_back(tables::pathText(entry->path().filename()));
    }
    return names;
}

// Only the first character counts: "_AB12CD3" and "7temp" match, "rdmast" does not.
bool isWorkTable(const std::string& name) {
    return name.find_first_of("0123456789_") == 0;
}

void removeWorkTable(const tables::Path& file, tables::FileSystem* files) {
    try {
        tables::removeTable(file, files);
    } catch (const tables::InUse&) {
        // Swallowed here, so that an open table is not reported as passed over. Its .idx file
        // stays with it.
        return;
    }
    tables::orSystem(files).remove(tables::companionPath(file, ".idx"));
}

} // namespace

void delwork(const Upkeep& upkeep, PassedOver& passedOver) {
    const std::string data = shell::dataFolder(upkeep.workspace);
    // The names are gathered before the first deletion, so the folder is not changed while it is
    // being read.
    for (const std::string& name : filesIn(shell::dataFolder(upkeep.workspace, "cfz"), ".dbf"))
        if (isWorkTable(name))
            passedOver.attempt(name,
                               [&] { removeWorkTable(tables::resolvePath(data + name), upkeep.files); });

    const std::string program = shell::programFolder(upkeep.workspace);
    for (const std::string& name : filesIn(program, ".fky"))
        passedOver.attempt(
            name, [&] { tables::orSystem(upkeep.files).remove(tables::resolvePath(program + name)); });
}

} // namespace utilities
