#pragma once

#include "platform/tables/paths.hpp"

#include <string>
#include <vector>

namespace tables {

/// Something that the engine found amiss in a table's files: damage that keeps the table from changes, or a
/// way around what it cannot write. The table can still be read.
struct Finding {
    /// What sets it right.
    enum class Mend {
        IndexAgain,      ///< indexing the table again, which counts every whole record and builds every tag
        FolderRights,    ///< the right to write in the folder, without which the tags are ordered in memory
        RestoreFile,     ///< the table's files from one copy made before the damage, since nothing here can
                         ///< rebuild it
        UpdateStructure, ///< the structure update, which gives the table the fields of this version, and
                         ///< indexing it then
    };

    std::string found; ///< what, as a sentence that names the file in which it was found
    Mend mend;
    std::string missingField = {}; ///< for the structure update, the field that the table lacks

    bool operator==(const Finding&) const = default;
};

/// What the clerk is told sets it right.
inline const char* sayMend(Finding::Mend mend) {
    switch (mend) {
    case Finding::Mend::IndexAgain:
        return "System > Index Data Files mends this.";
    case Finding::Mend::FolderRights:
        return "The right to write in its folder mends this.";
    case Finding::Mend::RestoreFile:
        return "Restoring the table's files together from one copy, then System > Index Data Files, mends "
               "this.";
    case Finding::Mend::UpdateStructure:
        return "System > Run System Update, then System > Index Data Files, mends this.";
    }
    return "";
}

/// Each finding with what mends it, a blank line between them.
inline std::string sayFindings(const std::vector<Finding>& findings) {
    std::string text;
    for (const Finding& finding : findings)
        text += (text.empty() ? "" : "\n\n") + finding.found + "\n" + sayMend(finding.mend);
    return text;
}

} // namespace tables
