/*
 * Reads the shared settings variables from a file in the current folder, fills in those that it
 * lacks, and writes back the ones whose names begin with "cf".
 */
#include "shell/data/settings.hpp"

#include "platform/tables/text.hpp"

namespace shell {

void restoreSettings(tables::Variables& settings) {
    settings.restore(tables::resolvePath(settingsFile));

    // A name that the file lacks is declared as an empty text, so that a later read finds it.
    const auto trim = [&](const char* name) {
        settings.set(name, settings.has(name) ? tables::trimRight(settings.get(name).text()) : "");
    };
    for (const char* name : folderSettings)
        trim(name);
    for (const char* name : {"cfsysdir", "cfsysdrv", "cfbakdrv", "cfprndev"})
        trim(name);
    for (const char* name : {"cfcompany", "cfaddr1", "cfaddr2", "cfphone", "cffax"})
        if (!settings.has(name))
            settings.set(name, "");

    settings.set("cfsysdate", tables::Date::today());
    if (!settings.has("cfinvloc"))
        settings.set("cfinvloc", std::string(10, ' '));
}

void saveSettings(const tables::Variables& settings) {
    settings.save(tables::resolvePath(settingsFile), "cf");
}

} // namespace shell
