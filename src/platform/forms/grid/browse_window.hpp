#pragma once

#include "platform/tables/workspace.hpp"

namespace forms {

class Desktop;

struct BrowseOptions {
    std::string layout; ///< the name under which columns, size and place are kept
    bool mayEdit = false;
    bool mayDelete = false;
    std::string fixedField; ///< one that is never typed over, such as the link to another table
    /// Gives the columns their headings; without it they bear the fields' names.
    const tables::TableDeclaration* declaration = nullptr;
};

enum class BrowseEnd { Chosen, Escaped };

/// Shows all fields of an open table, in its order and filter, until the user closes the window. The cursor
/// stays where the user left it, and changes go through the cursor's own buffering.
BrowseEnd browse(Desktop& desktop, tables::Workspace& workspace, const std::string& alias,
                 const BrowseOptions& options);

} // namespace forms
