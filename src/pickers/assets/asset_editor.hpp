#pragma once

#include "shell/forms/record_editor.hpp"

namespace pickers {

/// What the inventory item form and the sign record form share. Each edits the current row of the picker
/// that opened it, and saves that row itself, over whatever another user has saved meanwhile.
class AssetEditor : public shell::RecordEditor {
public:
    AssetEditor(const shell::Call& caller, const std::string& caption, const std::string& heading,
                const std::string& alias);

protected:
    forms::Box box(const std::string& field, std::string caption, std::string mask = {}) const;
    /// A box that takes so many characters of any kind.
    forms::Box textBox(const std::string& field, std::string caption, int width) const;
    forms::Box yesNoBox(const std::string& field, std::string caption) const;

    bool hasMarker(std::string_view marker) const;
    /// Moves the field's trailing blanks to its front.
    void alignRight(const std::string& field);

private:
    bool keep() override;

    std::string alias_;
};

} // namespace pickers
