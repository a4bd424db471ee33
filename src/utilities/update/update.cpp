/*
 * Runs the structure update over a fixed list of tables and tells the user how it went. After the
 * marker folder is checked and the user has confirmed, it copies the marker template and then
 * applies the list in order, each entry on its own, so that one failure does not keep the rest
 * from being updated. Counts of lost values and failed entries are gathered on the way and shown
 * at the end. The same list also answers whether the update would give a table a field that it
 * lacks.
 */
#include "utilities/update/update.hpp"

#include "platform/tables/cursor.hpp"
#include "platform/tables/files/failures.hpp"
#include "platform/tables/files/whole_file.hpp"
#include "platform/tables/maintenance.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"
#include "utilities/passed_over.hpp"
#include "utilities/update/folders.hpp"
#include "utilities/update/table_update.hpp"

#include <algorithm>

namespace utilities {
namespace {

// Runs on the new table when the old records are already in it, and before it replaces the old
// one. Only a blank `mcode` becomes "T"; other values stay.
void selectBlankTownships(tables::Cursor& town) {
    for (town.goTop(); !town.eof(); town.skip())
        if (town.get("mcode").isBlank())
            town.set("mcode", "T");
}

// Given for installation only: an upgrade carries the old table's records over, and a blank one
// would be added to them.
void appendBlankRecord(tables::Cursor& counter) {
    counter.append();
}

std::vector<TableUpdate> updates() {
    using enum TableUpdate::Rule;
    // The order matters: rdmast and rdhist come before rdrec, whose rule goes on to number the
    // roads in these two tables.
    return {
        {.table = "guard", .folder = "cfg", .rule = Upgrade, .message = "Guardrail Master File"},
        {.table = "town", .folder = "cft", .rule = Upgrade, .whenUpgraded = selectBlankTownships},
        {.table = "gardnum", .folder = "cfi", .rule = Upgrade, .whenInstalled = appendBlankRecord},
        {.table = "rdmast", .folder = "cfi", .rule = Upgrade},
        {.table = "dfilter", .folder = "", .rule = Upgrade},
        {.table = "tbvdparm", .folder = "cfi", .rule = Upgrade},
        {.table = "rinvloc", .folder = "cfi", .rule = Upgrade, .message = "Inventory Locations Table File"},
        {.table = "rdhist", .folder = "cfi", .rule = Upgrade},
        {.table = "rdclass", .folder = "cfm", .rule = Upgrade, .message = "Road Class Table File"},
        {.table = "rdtype", .folder = "cfm", .rule = Upgrade, .message = "Road Type Table File"},
        {.table = "rdrec", .folder = "cfi", .rule = InstallAndNumberRoads},
        {.table = "xlsfile", .folder = "cfi", .rule = InstallIfMissing},
        {.table = "filestat", .folder = "cfi", .rule = Replace},
        {.table = "gpsport", .folder = "cfi", .rule = Replace},
        {.table = "gpsbaud", .folder = "cfi", .rule = Replace},
        {.table = "gpsdeflt", .folder = "cfi", .rule = Replace},
    };
}

/// Whether the update brings `table` to a template that has `field`, changing it.
bool updateGives(const tables::Path& table, const std::string& field) {
    // A path such as DATA/TOWN.DBF becomes "town", the spelling in the list.
    const std::string name = tables::lower(table.stem().string());
    const auto updates = utilities::updates();
    const auto update = std::ranges::find(updates, name, &TableUpdate::table);
    // Under the other rules an existing table is never rebuilt with its records, so they cannot
    // give it a field.
    if (update == updates.end() || update->rule != TableUpdate::Rule::Upgrade)
        return false;
    const tables::Path pattern = templateFile(update->table);
    const tables::Cursor fields(pattern, {.readOnly = true});
    // The field alone is not enough: a table whose record length equals the template's is skipped
    // by the update, so it would still lack the field afterwards.
    return std::ranges::any_of(
               fields.fields(),
               [&](const tables::Field& each) { return each.name == tables::lower(field); }) &&
           tables::recordLength(table) != tables::recordLength(pattern);
}

bool mayUpdate(forms::Prompts& prompts) {
    if (!shell::markerExists(updateFolder, updateGate)) {
        prompts.tell("System Update Directory Not Present -- Press Any Key");
        return false;
    }
    const char answer = prompts.tell("Press Y to Confirm System Update");
    // The key that closes the message is the answer; any key but Y, in either case, means no.
    return answer == 'Y' || answer == 'y';
}

void copyMarkerTemplate(const Upkeep& upkeep) {
    if (shell::markerExists(updateFolder, shell::markerTemplate))
        tables::writeWholeFile(
            shell::markerFile(shell::dataFolder(upkeep.workspace), shell::markerTemplate),
            tables::readWholeFile(shell::markerFile(updateFolder, shell::markerTemplate), upkeep.files),
            upkeep.files);
}

// Begins with a line break so that the entries can be strung together: a count of 1 for guard
// gives "guard: 1 value." on a line of its own, and 2 gives "2 values."
std::string lossesOf(const std::string& table, std::size_t count) {
    return "\n" + table + ": " + std::to_string(count) + (count == 1 ? " value" : " values") +
           ". The table as it was is in " + tables::pathText(backupFile(table));
}

void updateAll(const Upkeep& upkeep) {
    PassedOver passedOver(upkeep.prompts, "the update");
    std::string losses;
    passedOver.attempt("Marker template", [&] { copyMarkerTemplate(upkeep); });
    for (const TableUpdate& update : updates())
        passedOver.attempt(update.table, [&] {
            // Zero adds no line. When apply throws, nothing is added either, and the table is
            // named among those passed over.
            if (const std::size_t count = apply(upkeep, update))
                losses += lossesOf(update.table, count);
        });

    // Told whether or not other tables failed, since it is here that the user learns where the
    // uncut values are.
    if (!losses.empty())
        upkeep.prompts.tell("Some values did not fit the new tables, and were cut or dropped:\n" + losses);
    if (passedOver.any())
        passedOver.tell(
            "The System Update is NOT complete:",
            "Please see to each as its line says, and run the update again. The other tables were "
            "updated: run Index Data Files for them.");
    else
        upkeep.prompts.tell("System Update Completed - Please run Index Data Files");
}

} // namespace

tables::Finding::Mend mendOfMissingField(const tables::Path& table, const std::string& field) {
    bool given = false;
    // An error while the template or the table is read leaves `given` false, and so leads to the
    // advice to restore the files.
    tables::attempt([&] { given = updateGives(table, field); });
    return given ? tables::Finding::Mend::UpdateStructure : tables::Finding::Mend::RestoreFile;
}

void updtbvd(const Upkeep& upkeep) {
    shell::expectDataFolder(upkeep.workspace);
    if (mayUpdate(upkeep.prompts))
        updateAll(upkeep);
    // Pressed after a refusal as well, so the user ends up in the same place either way.
    upkeep.prompts.typeKey(forms::Key::AltS);
}

} // namespace utilities
