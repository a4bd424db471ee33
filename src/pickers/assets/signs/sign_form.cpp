/*
 * Lays out the modal form that edits a record of `sign2` and ties work to the moment the user
 * leaves certain fields. Those handlers justify the sign number, fill in miles or feet, measure
 * from an intersection or look up the legend, and the first, third and fourth of them check a
 * condition before they act. Popups go through the dispatcher `tbvbpop3`, which is keyed on the
 * same `sign2` field names as the boxes here. The map button runs a separate program, which reads
 * the sign's position from the workspace.
 */
#include "pickers/assets/signs/sign_form.hpp"

#include "pickers/assets/asset_editor.hpp"
#include "pickers/assets/signs/log_points.hpp"
#include "platform/geo/maps/map_window.hpp"
#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"

using namespace forms;

namespace pickers {
namespace {

std::string popupOf(const std::string& things) {
    return "Press F10 for Popup of Valid " + things;
}

// The constructor builds the whole layout. The handlers in it capture `this` and act on `record()`
// when they run, so they see what the field holds then and not what it held when the form was
// built.
class signa : public AssetEditor {
public:
    explicit signa(const shell::Call& caller)
        : AssetEditor(caller, "SIGNA", "Add/Update Sign Record", "sign2") {
        setBody(column(signGroup(), roadGroup(), installationGroup(), beside(faceGroup(), remarksGroup())));
        setFooter(buttons(button("Display on Google &Maps", [this] { call().run("viewgoo2"); }), gap(),
                          endButtons()));
        // F10 on a field is answered by this dispatcher: in `sign_no` it runs `signass2`, which
        // assigns a number instead of opening a list. A box added here with a popup needs an entry
        // there under its `sign2` name.
        usePopups("tbvbpop3");
    }

private:
    // Shared by the route, the intersecting route and the touring route, which the dispatcher all
    // sends to `getroute`.
    Box routeBox(const std::string& field, const std::string& caption) const {
        return textBox(field, caption, 7).status(popupOf("Routes")).lookUp();
    }

    Box roadBox(const std::string& field, const std::string& caption) const {
        return textBox(field, caption, 32).status(popupOf("Road Names")).lookUp();
    }

    Item signGroup() {
        // The id beside the number is disabled because it is drawn once from its counter, and
        // maintenance records find their sign by it.
        const Box number = textBox("sign_no", "Sign Number:", 20)
                               .status("Press F10 to assign next sign number (System Variables form)")
                               .onLeave([this] { rightb1("sign_no"); });
        return group("Sign", row(textBox("type", "Type:", 30), textBox("desc", "Description 1:", 60)),
                     row(number, textBox("sign_id", "Sign ID:", 20).disabled()));
    }

    // Leaving the intersecting route measures, as does leaving the offset in the installation
    // group. The two can therefore be typed in either order, and the last one left gives the final
    // figures.
    Item roadGroup() {
        return group("Road",
                     row(routeBox("route_no", "Route:"), roadBox("road_name", "Road Name:"),
                         textBox("unit", "Township:", 3).status(popupOf("Townships")).lookUp()),
                     row(routeBox("inter_rout", "Intersecting Route:").onLeave([this] { measure(); }),
                         roadBox("inter_road", "Intersecting Road:")),
                     row(textBox("loccode", "Road Section:", 15).status(popupOf("Road Sections")).lookUp(),
                         textBox("subdiv", "Subdivision:", 40).status(popupOf("Subdivisions")).lookUp(),
                         textBox("lot", "Lot:", 15)),
                     row(routeBox("tourrt", "Touring Route:"), textBox("beginpt", "Beginning Point:", 30)));
    }

    Item installationGroup() {
        const Box legend =
            textBox("legend", "MUTCD Code:", 12).status(popupOf("Legends")).lookUp().onLeave([this] {
                lookUpLegend();
            });
        // Miles and feet fill each other in: leaving one works out the other only while that is
        // still 0, so a figure already entered there stays.
        const Box miles =
            box("log_point", "Log Point:", "999.9999").onLeave([this] { fillLogFeet(record()); });
        const Box feet = box("log_feet", {}, "9999999").onLeave([this] { fillLogPoint(record()); });
        return group("Installation",
                     row(line(yesNoBox("break", "Breakaway?:"), textBox("size", "Size:", 10)),
                         line(textBox("side", "Side:", 1), textBox("dirface", "Dir. Facing:", 2)),
                         yesNoBox("activity", "History?:")),
                     row(textBox("manuf", "Sheeting:", 40), textBox("support", "Support Type:", 40),
                         box("dateer", "Date Erected:", "99/99/9999")),
                     row(line(textBox("roaddir", "Road Dir.:", 2), legend),
                         line(miles, label("miles"), feet, label("feet"))),
                     row(textBox("owner", "Maint. Resp.:", 40), textBox("comments", "Comments:", 49)),
                     row(line(box("numpost", "#Supports", "999"), box("numsign", "#Signs", "999")),
                         line(textBox("height", "Height:", 5),
                              textBox("offset", "Offset:", 5).onLeave([this] { measure(); }))));
    }

    Item faceGroup() {
        return group(
            "Face", row(textBox("sign_class", "Classification:", 40)),
            row(textBox("back_color", "Background Color:", 15), textBox("leg_color", "Legend Color:", 15)),
            row(textBox("mattype", "Blank Material:", 40)));
    }

    Item remarksGroup() {
        return group("Remarks", textBox("fromloc", "Location:", 30), textBox("adddesc", "Comment:", 30));
    }

    /// Right-justifies the field where the marker `rightb` asks for that.
    void rightb1(const std::string& field) {
        // Without the marker the number keeps the position in which it was typed.
        if (hasMarker("rightb"))
            alignRight(field);
    }

    void measure() {
        // Where the marker `oslan` is missing, the intersecting route is an ordinary route and
        // must not be read as a distance in feet, so leaving the field changes nothing.
        if (hasMarker("oslan"))
            measureFromIntersection(record());
    }

    void lookUpLegend() {
        // The table is checked first, so `getsleg2` does not run where there is no `sleg`. An
        // empty legend leaves nothing to look up.
        if (shell::tableExists(workspace(), "sleg") && !record().get("legend").isBlank())
            call().run("getsleg2");
    }
};

void viewgoo2(const shell::Call& call) {
    // Six decimals are about 0.11 m of latitude, so 41.12345678 becomes 41.123457 with no loss
    // that shows on the map.
    const auto degrees = [&](const char* field) { return tables::roundTo(call.workspace.number(field), 6); };
    // The log callback holds the prompts by reference, so they must outlive any failure that the
    // map reports.
    geo::showMap({
        .caption = "Example with Google Maps",
        .buttonCaption = "Show map",
        .description = "Mark1",
        .page = {.centre = {degrees("sign2.latitude"), degrees("sign2.longitude")},
                 .zoom = 14,
                 .marked = true},
        .log = [&prompts = call.prompts()](const std::string& failure) { prompts.log(failure); },
    });
}

} // namespace

void addSignForm(shell::Catalog& catalog) {
    catalog.add("signa", shell::opensModal<signa>);
    // A second name for the form, run by `addNewSign` and by the sign list's editor.
    catalog.add("adsign", [](const shell::Call& call) { call.run("signa"); });
    catalog.add("viewgoo2", viewgoo2);
}

} // namespace pickers
