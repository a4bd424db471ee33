#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/geo/geocoding.hpp"
#include "platform/tables/workspace.hpp"

// How the current record of `guard` comes by its position, and by the street address of its beginning.
namespace guardrail {

/// The reverse geocoder: fills the address, and the road name and from location where they are blank. False
/// when the point has no address; a request that fails throws.
bool googeod(tables::Cursor& guard, const geo::Hearing& hearing = {});
/// The same, but gives up silently when the reachability host does not answer.
bool revgpsd(tables::Cursor& guard, const geo::Hearing& hearing = {});
/// The same as one of a batch.
bool revgpsd(tables::Cursor& guard, geo::Reachability& reachability, const geo::Hearing& hearing = {});

/// From the GPS receiver. False, after saying so, when it does not answer.
bool readBeginning(tables::Workspace& workspace, forms::Prompts& prompts);
bool readEnding(tables::Workspace& workspace, forms::Prompts& prompts);

/// Has the user choose the record's photograph, and takes the beginning point from its tags. False when
/// none is chosen, or it has no position.
bool readPhotograph(tables::Workspace& workspace, forms::Prompts& prompts);

/// What the notes say of a new beginning point, before the date.
inline constexpr auto coordinatesAdded = " GPS COORDINATES ADDED ";

} // namespace guardrail
