#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/form/road_lookup.hpp"

using namespace forms;

namespace guardrail {
namespace {

/// A box that shows the distance between two fields of the guardrail. It is never stored.
Box total(Form& form, const char* variable, const char* beginning, const char* end) {
    tables::Workspace& workspace = form.workspace();
    workspace.declare(variable, 0);
    form.onRefresh([=, &workspace, &guard = workspace.cursor("guard")] {
        workspace.set(variable, guard.number(end) - guard.number(beginning));
    });
    return box(variable, "Total", "9,999,999.99").disabled();
}

} // namespace

Item GuardrailForm::location() {
    const auto popupOf = [](const std::string& what) { return "Press F10 for Popup of Valid " + what; };
    return group(
        "Location",
        row(field("unit").status(popupOf("Townships")),
            field("route_no").status(popupOf("Routes")).onLeave([this] { lookUpRoute(workspace()); }),
            field("road_name").status(popupOf("Roads"))),
        row(field("loccode").status(popupOf("Roads")).onChanged([this] { lookUpSection(); })),
        row(field("fromloc").span(2), field("toloc")), row(field("log_point").span(2), field("endlog")),
        row(field("side"), field("height"), field("offset"), field("code")));
}

Page GuardrailForm::recordPage() {
    const Item construction =
        group("Construction", field("material").status("Press F10 for Popup of Valid Materials"),
              row(field("railtype"), field("postspc")), row(field("typepost"), field("endtreat")));
    const Item length = group(
        "Length", row(field("begfeet"), field("endfeet"), total(*this, "totfeet", "begfeet", "endfeet")),
        row(field("btrans"), field("etrans"), total(*this, "tottrans", "btrans", "etrans")));
    const Item upkeep =
        group("Inventory",
              row(field("replacev"),
                  field("cond").choices({"Excellent", "Good", "Fair", "Poor", "Replace", "Unknown"}),
                  field("blockout").choices({" ", "Y", "N"})),
              row(field("date"), field("daterep"),
                  field("guard_no").status("Press F10 to Assign Next Guardrail Number")));
    return page("Guardrail", location(), beside(construction, length), upkeep);
}

Page GuardrailForm::notesPage() {
    const auto shown = [this](const char* name, const char* caption) {
        return field(name).caption(caption).disabled();
    };
    return page("Notes",
                group("Guardrail",
                      row(shown("unit", "Twp"), shown("route_no", "Route"), shown("road_name", "Road Name")),
                      row(shown("log_point", "Log Point"), shown("side", "Side"),
                          shown("material", "Material").mask(anyText(15)))),
                group("Notes and Comments", field("notes"), field("comments")));
}

Item GuardrailForm::pictureGroup(int number) {
    const std::string digit = std::to_string(number);
    const std::string path = number == 1 ? "picfile" : "picfile" + digit;
    const std::string source = "guard." + path;
    const Button select("&Select Picture " + digit + " File", [this, source] { selectPicture(source); });
    return group(digit + ".",
                 beside(column(field(path).lines(2).status("The picture's file"),
                               field("pic" + digit + "cap").width(30).wide().status("The picture's caption"),
                               Button(select).editingOnly()),
                        picture(source, 190, 142)));
}

Page GuardrailForm::picturesPage() {
    return page("Pictures", beside(pictureGroup(1), pictureGroup(2)),
                beside(pictureGroup(3), pictureGroup(4)));
}

} // namespace guardrail
