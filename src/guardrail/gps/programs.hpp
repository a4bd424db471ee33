#pragma once

#include "shell/call.hpp"

namespace shell {
class Catalog;
}

namespace guardrail {

/// Adds `getdadd`: the dialog that finds the street address of every guardrail with a beginning point.
void addGeocodingForm(shell::Catalog& catalog);

/// Adds `getpicsd`: the dialog that makes a guardrail record of each photograph in a folder.
void addPhotographsForm(shell::Catalog& catalog);

/// Opens the web map on the beginning point of the caller's current guardrail, and returns at once.
void viewmapd(const shell::Call& call);

} // namespace guardrail
