/*
 * Gives the record forms their common base: helpers that bind boxes to the fields of one alias,
 * and the step that saves the record. The alias goes to RecordEditor and is kept here as well,
 * because `box` puts it before each field name.
 */
#include "pickers/assets/asset_editor.hpp"

#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"

namespace pickers {

AssetEditor::AssetEditor(const shell::Call& caller, const std::string& caption, const std::string& heading,
                         const std::string& alias)
    : RecordEditor(caller, caption, heading, alias), alias_(alias) {
    traits.alwaysOnTop = true;
    // The item and sign forms handle their keys themselves, and Esc is not among them.
    escapeCancels(false);
}

forms::Box AssetEditor::box(const std::string& field, std::string caption, std::string mask) const {
    return forms::box(alias_ + "." + field, std::move(caption), std::move(mask));
}

forms::Box AssetEditor::textBox(const std::string& field, std::string caption, int width) const {
    return box(field, std::move(caption), forms::anyText(width));
}

forms::Box AssetEditor::yesNoBox(const std::string& field, std::string caption) const {
    return box(field, std::move(caption)).choices({" ", "Y", "N"});
}

bool AssetEditor::hasMarker(std::string_view marker) const {
    return shell::markerExists(shell::markerFolder(workspace()), marker);
}

// The length of the text stays the same: "A12   " becomes "   A12". Text that is already aligned
// is not written back.
void AssetEditor::alignRight(const std::string& field) {
    const std::string text = record().text(field);
    const std::string aligned = tables::padLeft(tables::trimRight(text), tables::length(text));
    if (aligned != text)
        record().set(field, aligned);
}

// Any outcome other than Saved shows the message and returns false, so the caller learns that the
// changes are still unsaved.
bool AssetEditor::keep() {
    if (record().update(tables::Conflict::Overwrite) == tables::Update::Saved)
        return true;
    prompts().alert("Your changes are not saved yet: the record is locked by another user. "
                    "Please try again in a moment.");
    return false;
}

} // namespace pickers
