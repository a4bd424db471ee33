#pragma once

#include "utilities/upkeep.hpp"

namespace utilities {

/// What the structure update does with one table.
struct TableUpdate {
    enum class Rule {
        /// Installs it when it is missing, and rebuilds it when its record length is not the template's.
        Upgrade,
        InstallIfMissing,
        /// The same for the road counter, from which all roads are then numbered.
        InstallAndNumberRoads,
        Replace,
    };
    /// Works on the new table before that takes its place.
    using Finish = void (*)(tables::Cursor&);

    std::string table;
    std::string folder; ///< the setting that follows `cfsysdrv`; empty for the program folder itself
    Rule rule = Rule::Upgrade;
    std::string message; ///< shown first, without waiting
    Finish whenInstalled = nullptr;
    Finish whenUpgraded = nullptr;
};

/// Returns how many values had to be cut or dropped. The new table takes the old one's place in one step, so
/// when this throws, or the process dies, the old table stands or the new one is whole.
[[nodiscard]] std::size_t apply(const Upkeep& upkeep, const TableUpdate& update);

} // namespace utilities
