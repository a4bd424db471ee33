#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

namespace utilities {

/// What the programs that rewrite whole tables work with.
struct Upkeep {
    const tables::Workspace& workspace; ///< for the settings
    forms::Prompts& prompts;
    tables::FileSystem* files = nullptr; ///< the operating system's when null
};

} // namespace utilities
