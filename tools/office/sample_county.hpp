#pragma once

#include "office/office.hpp"

namespace office {

/// The guardrail numbers have six digits, and leave room for more.
inline constexpr int mostSampleRuns = 900'000;

Owner sampleOwner();

/// Fills an installation with an invented county, the same every time: townships, roads with their history,
/// so many guardrail runs, and the sibling programs' tables that the pickers reach. Throws, with nothing
/// added, when the installation has such records of its own.
void addSampleCounty(int runs);

} // namespace office
