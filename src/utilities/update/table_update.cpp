#include "utilities/update/table_update.hpp"

#include "platform/tables/files/failures.hpp"
#include "platform/tables/maintenance.hpp"
#include "shell/data/data_folder.hpp"
#include "utilities/update/folders.hpp"
#include "utilities/update/road_numbering.hpp"

#include <algorithm>
#include <optional>

using tables::Cursor;
using tables::Path;

namespace utilities {
namespace {

/// A copy of a template, in which the new table is put together. It is a work table of the data folder, so
/// one that a killed update leaves behind goes with the next re-indexing.
class NewTable {
public:
    NewTable(const Upkeep& upkeep, const std::string& table)
        : files_(upkeep.files), path_(shell::tableFile(upkeep.workspace, "_new_" + table)) {
        Cursor model(templateFile(table), {.readOnly = true, .files = files_});
        tables::copyTable(model, path_, {}, files_);
        cursor_.emplace(path_, tables::OpenOptions{.files = files_});
    }
    NewTable(const NewTable&) = delete;
    NewTable& operator=(const NewTable&) = delete;

    ~NewTable() {
        cursor_.reset();
        tables::attempt([this] { tables::removeTable(path_, files_); });
    }

    Cursor& cursor() { return *cursor_; }
    const Path& path() const { return path_; }

private:
    tables::FileSystem* files_;
    Path path_;
    std::optional<Cursor> cursor_;
};

Path installedFile(const Upkeep& upkeep, const TableUpdate& update) {
    return tables::resolvePath(shell::dataFolder(upkeep.workspace, update.folder) + update.table + ".dbf");
}

void install(const Upkeep& upkeep, const TableUpdate& update) {
    NewTable fresh(upkeep, update.table);
    if (update.whenInstalled)
        update.whenInstalled(fresh.cursor());
    tables::copyTable(fresh.cursor(), installedFile(upkeep, update), {}, upkeep.files);
}

/// How many values stand in fields that the new table lacks.
std::size_t valuesWithoutField(Cursor& old, const Cursor& fresh) {
    std::vector<std::string> dropped;
    for (const auto& [name, value] : old.row())
        if (!fresh.hasField(name))
            dropped.push_back(name);
    std::size_t count = 0;
    if (!dropped.empty())
        old.forEach([&] {
            for (const std::string& name : dropped)
                count += old.get(name).isBlank() ? 0 : 1;
        });
    return count;
}

/// Backs the table up and carries its records over.
std::size_t carryRecords(const Upkeep& upkeep, const std::string& table, Cursor old, Cursor& fresh) {
    std::error_code unreadable;
    if (!std::filesystem::is_directory(tables::resolvePath(backupFolder), unreadable))
        throw tables::Error("There is no backup folder " +
                            tables::pathText(tables::resolvePath(backupFolder)) + ".");
    try {
        tables::copyTable(old, backupFile(table), {}, upkeep.files);
    } catch (const tables::Error& failure) {
        // Half a backup is none, and a memo file left without its table would stop the next installation.
        for (const char* extension : {".cdx", ".fpt", ".dbf"})
            tables::attempt([&] {
                tables::orSystem(upkeep.files).remove(tables::companionPath(backupFile(table), extension));
            });
        if (dynamic_cast<const tables::InUse*>(&failure))
            throw;
        const auto named = [&](const char* extension) {
            return tables::pathText(tables::companionPath(backupFile(table), extension));
        };
        // The backup is the table file, with its memo file if it has memos, and no index.
        const bool memos = std::ranges::any_of(
            old.fields(), [](const tables::Field& field) { return field.type == tables::FieldType::Memo; });
        const std::string said = failure.what();
        throw tables::Error(
            said + (said.ends_with('.') ? "" : ".") +
            " Its backup could not be written, and the table was left as it is. Making room for " +
            (memos ? named(".dbf") + " and " + named(".fpt") + " as files" : named(".dbf") + " as a file") +
            " that can be written, then running the update again, mends this.");
    }
    const std::size_t dropped = valuesWithoutField(old, fresh);
    return dropped + tables::carryOver(old, fresh);
}

std::size_t upgrade(const Upkeep& upkeep, const TableUpdate& update) {
    const Path file = installedFile(upkeep, update);
    const std::size_t length = tables::recordLength(file, upkeep.files);
    if (length == tables::recordLength(templateFile(update.table), upkeep.files))
        return 0;
    NewTable fresh(upkeep, update.table);
    // A template in the newer form has shorter records than the table that the last update made from it.
    if (length == tables::recordLength(fresh.path(), upkeep.files))
        return 0;

    tables::HeldTable installed(file, upkeep.files);
    // A copy shows the counted records alone, and would leave the others out of the backup too; and one that
    // stops at a damaged record or memo would leave half a backup.
    installed.requireWhole();
    installed.countDeleted();
    const std::size_t losses = carryRecords(upkeep, update.table, installed.cursor(), fresh.cursor());
    if (update.whenUpgraded)
        update.whenUpgraded(fresh.cursor());
    installed.replaceWith(fresh.cursor());
    return losses;
}

} // namespace

std::size_t apply(const Upkeep& upkeep, const TableUpdate& update) {
    using enum TableUpdate::Rule;
    tables::FileSystem& files = tables::orSystem(upkeep.files);
    if (update.rule == InstallAndNumberRoads) {
        ensureRoadCounter(upkeep, [&] { install(upkeep, update); });
        return 0;
    }
    if (!files.exists(templateFile(update.table)))
        return 0;
    if (!update.message.empty())
        upkeep.prompts.mention(update.message);

    if (update.rule == Replace || !files.exists(installedFile(upkeep, update)))
        install(upkeep, update);
    else if (update.rule == Upgrade)
        return upgrade(upkeep, update);
    return 0;
}

} // namespace utilities
