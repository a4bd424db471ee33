/*
 * Shows the current guardrail on a web map, labelled with its road name, number and from location,
 * as in "Main St-12 Oak Rd".
 */
#include "guardrail/gps/programs.hpp"
#include "platform/geo/maps/map_window.hpp"
#include "platform/tables/text.hpp"

namespace guardrail {

void viewmapd(const shell::Call& call) {
    const tables::Workspace& workspace = call.workspace;
    // The window stays open after this function returns, so the log callback refers to the prompts
    // themselves and not to `call`.
    geo::showMap({
        .caption = "Location on Google Maps",
        .buttonCaption = "Show Map",
        .description = workspace.text("guard.road_name") + "-" + workspace.text("guard.guard_no") + " " +
                       tables::trim(workspace.text("guard.fromloc")),
        .page = {.centre = {workspace.number("guard.latitude"), workspace.number("guard.longitude")},
                 .zoom = 20,
                 .clickLog = "c:\\testfile.txt"},
        .followsWindow = true,
        .log = [&prompts = call.prompts()](const std::string& failure) { prompts.log(failure); },
    });
}

} // namespace guardrail
