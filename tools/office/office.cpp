#include "office/office.hpp"

#include "guardrail/tables.hpp"
#include "roads/tables.hpp"
#include "shell/data/saved_filters.hpp"
#include "shell/data/settings.hpp"
#include "utilities/tables.hpp"

namespace office {
namespace {

void installSettings() {
    if (tables::fileExists(shell::settingsFile))
        return;
    tables::Variables settings;
    for (const char* name : shell::folderSettings)
        settings.set(name, "DATA\\");
    for (const char* name : {"cfsysdrv", "cfsysdir", "cfbakdrv", "cfprndev"})
        settings.set(name, "");
    for (const char* name : {"cfaddr1", "cfaddr2", "cfphone", "cffax"})
        settings.set(name, std::string(40, ' '));
    settings.set("cfcompany", "County Engineer");
    shell::saveSettings(settings);
}

void installTable(const std::string& file, const tables::TableDeclaration& table,
                  const tables::Row& seed = {}) {
    if (tables::fileExists(file))
        return;
    tables::createTable(tables::resolvePath(file), table.fields, table.tags);
    if (!seed.empty())
        tables::Cursor(tables::resolvePath(file)).append(seed);
}

} // namespace

void install() {
    installSettings();
    std::filesystem::create_directory(tables::resolvePath("DATA"));
    std::filesystem::create_directory(tables::resolvePath("pdffiles"));
    const auto add = [](const tables::TableDeclaration& table, const tables::Row& seed = {}) {
        installTable("DATA\\" + table.name + ".dbf", table, seed);
    };
    installTable(shell::dfilterFile, shell::dfilter());
    for (auto* table :
         {guardrail::guardTable, roads::rdmastTable, roads::rdhistTable, roads::townTable,
          roads::rdclassTable, roads::rdtypeTable, utilities::filestatTable, utilities::rinvlocTable})
        add(table());
    add(guardrail::gardnumTable(), {{"lastgard", "000000"}});
    add(roads::rdrecTable(), {{"recnum", 1}});
    add(roads::gpsdefltTable(), {{"portno", "1"}, {"baudrate", "4800"}});
    add(utilities::xlsfileTable(), {{"filename", ""}});
    add(guardrail::tbvdparmTable(), {{"date2", tables::Date(9999, 12, 31)},
                                     {"rdname2", std::string(32, 'Z')},
                                     {"twp2", "ZZZ"},
                                     {"route2", "ZZZZZZZ"}});
}

} // namespace office
