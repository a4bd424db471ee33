#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

#include <functional>

namespace shell {

class Application;

/// What a program is given when it is run by name: where it runs, and for whom.
struct Call {
    Application& application;
    tables::Workspace& workspace; ///< the caller's
    std::string popfield;         ///< the target of the pick in progress: "alias.field" or a variable

    forms::Prompts& prompts() const;
    /// Runs another program of the catalog for the same caller and target.
    void run(std::string_view program) const;
};

/// Anything that can be run by name: it may open a form, a picker, or just do its work.
using Program = std::function<void(const Call&)>;

} // namespace shell
