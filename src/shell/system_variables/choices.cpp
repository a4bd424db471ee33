/*
 * Carries out what the user confirmed: checks the data folder's text, makes or deletes marker
 * files, and saves the buffered counter. The functions do not call one another. setMarker and
 * commitCounter tell the user of a failure and return nothing, so their caller goes on with its
 * next step.
 */
#include "shell/system_variables/choices.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/files/whole_file.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"

namespace shell {

std::optional<std::string> asFolderSetting(std::string_view location) {
    // Trailing blanks go first, or the backslash would land behind the padding. 44 characters
    // without a backslash become 45 and fit; 45 become 46 and give nothing.
    std::string folder = tables::trimRight(location);
    if (!folder.ends_with('\\'))
        folder += '\\';
    if (tables::length(folder) > folderWidth)
        return std::nullopt;
    return folder;
}

void setMarker(const tables::Workspace& workspace, forms::Prompts& prompts, const std::string& marker,
               bool wanted) {
    // No file is touched when the marker is already as wanted, so a repeated call changes nothing.
    if (markerExists(programFolder(workspace), marker) == wanted)
        return;
    const tables::Path file = markerFile(programFolder(workspace), marker);
    try {
        if (wanted)
            tables::writeWholeFile(file,
                                   tables::readWholeFile(markerFile(dataFolder(workspace), markerTemplate)));
        else
            tables::orSystem(nullptr).remove(file);
    } catch (const tables::Error& failure) { // the other settings are still to be saved
        const std::string text = "The marker " + marker + " could not be " + (wanted ? "made" : "deleted") +
                                 ", so that choice is not kept.\n" + failure.what();
        prompts.log(text);
        prompts.alert(text);
    }
}

void commitCounter(tables::Cursor& gardnum, forms::Prompts& prompts) {
    const tables::Update outcome = gardnum.update();
    // Any outcome but Saved and Locked is told as a change by another user.
    if (outcome != tables::Update::Saved)
        prompts.alert(std::string("The Last Guardrail Number was not saved: another user ") +
                      (outcome == tables::Update::Locked ? "has it locked." : "has changed it meanwhile."));
}

} // namespace shell
