#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

// How the current record of `guard` takes its location from the road master `rdmast`. The owner named by the
// client exception takes route, road name and township only.
namespace guardrail {

enum class [[nodiscard]] Section{Settled, Added};

/// The road-section lookup, for a changed section code. A known section fills the location, unless the route
/// is the code's already. An unknown one is appended to `rdmast` if the user wishes, and is current there:
/// the caller has it completed, and then keeps or drops it.
Section roadlen(tables::Workspace& workspace, forms::Prompts& prompts);

/// Takes the location, but not the log points, from the section that was added.
void takeAddedSection(tables::Workspace& workspace);

/// For a route without a road name: takes that and the township from the route's first section, and the
/// section itself too while the from location is blank. An unknown route changes nothing.
void lookUpRoute(tables::Workspace& workspace);

} // namespace guardrail
