#include "office/office.hpp"

#include "guardrail/tables.hpp"
#include "office/new_tables.hpp"
#include "office/table_list.hpp"
#include "platform/geo/services.hpp"
#include "platform/tables/files/whole_file.hpp"
#include "platform/tables/text.hpp"
#include "roads/tables.hpp"
#include "shell/data/counters.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/data/saved_filters.hpp"
#include "shell/data/settings.hpp"
#include "utilities/tables.hpp"
#include "utilities/update/folders.hpp"

using tables::Row;

namespace office {
namespace {

/// A table of the data folder with the records that it starts with.
struct Beginning {
    const tables::TableDeclaration& table;
    std::vector<Row> rows;
};

std::vector<Row> rowsOf(const std::string& field, std::initializer_list<const char*> values) {
    std::vector<Row> rows;
    for (const char* value : values)
        rows.push_back({{field, value}});
    return rows;
}

/// All but the two counters, which start otherwise in the data folder than as templates.
std::vector<Beginning> beginnings() {
    const Row openRanges{{"date2", tables::Date(9999, 12, 31)},
                         {"rdname2", std::string(32, 'Z')},
                         {"twp2", "ZZZ"},
                         {"route2", "ZZZZZZZ"}};
    const Row receiver{{"portno", "1"}, {"baudrate", "4800"}};
    return {
        {guardrail::guardTable()},
        {guardrail::tbvdparmTable(), {openRanges}},
        {roads::rdmastTable()},
        {roads::rdhistTable()},
        {roads::townTable()},
        {roads::rdclassTable()},
        {roads::rdtypeTable()},
        {roads::gpsdefltTable(), {receiver}},
        {utilities::rinvlocTable()},
        {utilities::filestatTable(), tableList()},
        {utilities::xlsfileTable(), rowsOf("filename", {""})},
        {utilities::gpsportTable(), rowsOf("portno", {"1", "2", "3", "4", "5", "6", "7", "8"})},
        {utilities::gpsbaudTable(), rowsOf("baudrate", {"4800", "9600", "19200", "38400", "57600"})},
    };
}

void installFolder(const std::string& name) {
    if (const tables::Path folder = tables::resolvePath(name); !folder.empty())
        std::filesystem::create_directories(folder);
}

void installFile(const tables::Path& file, std::string_view content = {}) {
    if (!std::filesystem::exists(file))
        tables::writeWholeFile(file, content);
}

void installSettings(const Owner& owner) {
    if (tables::fileExists(shell::settingsFile))
        return;
    tables::Variables settings;
    for (const char* name : shell::folderSettings)
        settings.set(name, "DATA\\");
    for (const char* name : {"cfsysdrv", "cfsysdir", "cfbakdrv", "cfprndev"})
        settings.set(name, "");
    settings.set("cfcompany", owner.name);
    settings.set("cfaddr1", tables::padRight(owner.address1, 40));
    settings.set("cfaddr2", tables::padRight(owner.address2, 40));
    settings.set("cfphone", tables::padRight(owner.phone, 40));
    settings.set("cffax", tables::padRight(owner.fax, 40));
    shell::saveSettings(settings);
}

// An office may have records but no counter. The new one must not give out their numbers again.

double nextRoadNumber(const DataFolder& data) {
    double highest = 0;
    for (const char* table : {"rdmast", "rdhist"})
        for (tables::Cursor row(data.file(table)); !row.eof(); row.skip())
            highest = std::max(highest, row.number("recnum"));
    return highest + 1;
}

std::string lastGuardrailNumber(const DataFolder& data) {
    std::string highest = "000000";
    for (tables::Cursor run(data.file("guard")); !run.eof(); run.skip()) {
        const std::string number = run.text("guard_no");
        if (tables::val(number) > tables::val(highest) && shell::nextNumber(number))
            highest = number;
    }
    return highest;
}

void installCounters(const DataFolder& data) {
    if (!data.has("rdrec"))
        data.install(roads::rdrecTable(), {Row{{"recnum", nextRoadNumber(data)}}});
    if (!data.has("gardnum"))
        data.install(guardrail::gardnumTable(), {Row{{"lastgard", lastGuardrailNumber(data)}}});
}

/// The templates of the program's own tables: each version writes them afresh from its declarations, so that
/// the structure update brings an existing office up to it. That of a table that the family's other programs
/// keep, such as the inventory locations, is only added where it is missing, since theirs may be fuller.
void installTemplate(tables::TableDeclaration table, const std::vector<Row>& rows = {}) {
    table.tags.clear();
    const tables::Path file = utilities::templateFile(table.name);
    if (table.name != utilities::rinvlocTable().name)
        for (const char* extension : {".cdx", ".fpt", ".dbf"})
            std::filesystem::remove(tables::companionPath(file, extension));
    installTable(file, table, rows);
}

} // namespace

void install(const Owner& owner) {
    installSettings(owner);
    installFile(tables::resolvePath(geo::servicesFile), geo::servicesTemplate());
    installFolder("pdffiles");
    installTable(tables::resolvePath(shell::dfilterFile), shell::dfilter());

    const DataFolder data;
    installFolder(data.name());
    installFile(shell::markerFile(data.name(), shell::markerTemplate));
    for (const auto& [table, rows] : beginnings())
        data.install(table, rows);
    installCounters(data);
}

void installUpdateFolders() {
    installFolder(utilities::updateFolder);
    installFolder(utilities::backupFolder);
    for (const auto& [table, rows] : beginnings())
        installTemplate(table, rows);
    installTemplate(shell::dfilter());
    installTemplate(roads::rdrecTable(), {Row{{"recnum", 1}}});
    // Without a record: after an upgrade it would stand before the office's own counter.
    installTemplate(guardrail::gardnumTable());
    installFile(shell::markerFile(utilities::updateFolder, shell::markerTemplate));
    installFile(shell::markerFile(utilities::updateFolder, utilities::updateGate));
}

} // namespace office
