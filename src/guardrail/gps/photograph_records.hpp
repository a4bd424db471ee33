#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

namespace guardrail {

/// Ends the folder `spics` with a backslash, and keeps it in the setting `cfspics`. False, after saying so,
/// when it is too long to be kept.
[[nodiscard]] bool keepPictureFolder(tables::Workspace& workspace, forms::Prompts& prompts);

/// Appends a numbered and geocoded record to `guard` for each ".jpg" file of the folder `cfspics`, in the
/// order of their names, and tells how many. It stops when no number can be drawn. `show` is given the path
/// of each picture in its turn. A folder that cannot be read throws.
void createFromPhotographs(tables::Workspace& workspace, forms::Prompts& prompts,
                           const std::function<void(const std::string&)>& show);

} // namespace guardrail
