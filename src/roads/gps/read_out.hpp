#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

namespace roads {

/// Where a reading of the GPS receiver goes in a record: the names of four fields, and the phrase to note.
struct ReadOut {
    std::string latitude;
    std::string longitude;
    std::string date;
    std::string notes;
    std::string phrase; ///< with its blanks: " GPS COORDINATES ADDED "
};

/// Asks the receiver on the port of `gpsdeflt`, which must be open in the workspace, and shows its position.
/// That goes into the current record with the working date and a note. When no receiver answers, or one
/// answers without a position, the user is told which, nothing is stored, and the result is false.
bool readReceiver(const ReadOut& readOut, const tables::Workspace& workspace, forms::Prompts& prompts,
                  tables::Cursor& record);

/// The notes without their trailing blanks, then the phrase and the working date, all on one line.
std::string withGpsNote(const tables::Workspace& workspace, std::string_view notes,
                        const std::string& phrase);

} // namespace roads
