#pragma once

#include "shell/call.hpp"
#include "shell/framework/own_pads.hpp"

class QSettings;

// The ways to a form or report other than its own bar: New, Open, Quick Start and the favourites.
namespace shell {

/// Opens the data-entry form that the user chooses, on a new record.
void newDocument(const Call& call);
void openDocument(const Call& call);
/// Runs the form or report that the user chooses.
void quickStart(const Call& call);

/// In the order in which they were added; they are kept between runs.
std::vector<OwnBar> favorites(const QSettings& preferences);
void addFavorite(const Call& call);
void clearFavorites(const Call& call);

} // namespace shell
