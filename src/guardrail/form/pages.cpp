/*
 * Builds the record, notes and pictures pages from fields bound to the current guardrail. Most of
 * it is layout, but three places carry behaviour: location() starts the road lookups, measure()
 * recomputes a total at each refresh, and pictureGroup() lets the user choose a file. What they
 * find is written to the workspace, where the boxes and pictures are bound.
 */
#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/form/road_lookup.hpp"
#include "platform/forms/alignment.hpp"

using namespace forms;

namespace guardrail {
namespace {

std::string popupOf(const std::string& what) {
    return "Press F10 for Popup of Valid " + what;
}

} // namespace

// Two fields reach into the road master, by different triggers. lookUpRoute() does nothing once
// the road name is filled, so it can run whenever the route is left. lookUpSection() may append a
// road, run another form and even end the edit, so it waits for a changed code.
Item GuardrailForm::location() {
    return group(
        "Location", field("unit").status(popupOf("Townships")).lookUp(),
        field("route_no").status(popupOf("Routes")).lookUp().onLeave([this] { lookUpRoute(workspace()); }),
        field("road_name").status(popupOf("Roads")).lookUp(),
        field("loccode").status(popupOf("Roads")).lookUp().onChanged([this] { lookUpSection(); }),
        field("fromloc"), field("toloc"), row(field("log_point"), field("endlog")));
}

Items GuardrailForm::measure(const char* beginning, const char* end, const char* total) {
    constexpr int width = 12;
    // The total is a workspace variable and no column, so it has to be declared before the handler
    // sets it and the box shows it.
    workspace().declare(total, 0);
    // The capture copies the pointers and not their text, so the three names must outlive the
    // form, as string literals do. With begfeet 120.5 and endfeet 200 the total is 79.5; an end
    // below the beginning gives a negative total.
    onRefresh([=, this] { workspace().set(total, table()->number(end) - table()->number(beginning)); });
    return items(field(beginning).width(width), field(end).width(width),
                 box(total, "Total", "9,999,999.99").width(width).disabled());
}

Page GuardrailForm::recordPage() {
    const Item placement =
        group("Placement", row(field("side"), field("height")), row(field("offset"), field("code")));
    const Item construction =
        group("Construction", field("material").status(popupOf("Materials")).lookUp(),
              row(field("railtype"), field("postspc")), row(field("typepost"), field("endtreat")));
    // The blank first choice of blockout lets it stay undecided.
    const Item inventory =
        group("Inventory", field("replacev"),
              field("cond").choices({"Excellent", "Good", "Fair", "Poor", "Replace", "Unknown"}),
              field("blockout").choices({" ", "Y", "N"}), field("date"), field("daterep"),
              field("guard_no").status("Press F10 to Assign Next Guardrail Number"));
    const Item length = group("Length", measure("begfeet", "endfeet", "totfeet"));
    const Item transition = group("Transition", measure("btrans", "etrans", "tottrans"));
    return page("Guardrail", beside(aligned(column(location(), placement, construction)),
                                    aligned(column(length, transition, inventory))));
}

Page GuardrailForm::notesPage() {
    // These fields are also on the record page and are edited there; here they are disabled and
    // only show which guardrail the remarks belong to.
    const auto shown = [this](const char* name, const char* caption) {
        return field(name).caption(caption).disabled();
    };
    const Item whereabouts = group(
        "Guardrail", row(shown("unit", "Twp"), shown("route_no", "Route"), shown("road_name", "Road Name")),
        row(shown("log_point", "Log Point"), shown("side", "Side"),
            shown("material", "Material").mask(anyText(15))));
    return page("Notes", aligned(column(whereabouts, group("Remarks", field("notes"), field("comments")))));
}

Item GuardrailForm::pictureGroup(int number) {
    const std::string digit = std::to_string(number);
    // The first picture's column has no digit, but its caption's has: number 1 gives picfile and
    // pic1cap, number 2 gives picfile2 and pic2cap.
    const std::string path = number == 1 ? "picfile" : "picfile" + digit;
    const std::string source = "guard." + path;
    // The lambda owns a copy of the name, since the local string is gone when the button is
    // pressed. If no file is chosen, selectPicture() leaves the field alone.
    const auto select = [this, source] { selectPicture(source); };
    const Item boxes = column(note("File"), field(path).lines(3), note("Caption"),
                              field("pic" + digit + "cap").width(26).wide(),
                              button("&Select Picture " + digit + " File", select).editingOnly());
    return group(digit + ".", beside(boxes, picture(source, 200, 150)));
}

Page GuardrailForm::picturesPage() {
    return page("Pictures", beside(pictureGroup(1), pictureGroup(2)),
                beside(pictureGroup(3), pictureGroup(4)));
}

} // namespace guardrail
