/*
 * Shows the township file as one page of grouped boxes, with no pages or grid of its own. The
 * constructor makes the boxes from the declaration of the table, and the base form does the rest.
 */
#include "roads/forms/forms.hpp"
#include "roads/tables.hpp"
#include "shell/forms/vtform.hpp"

using namespace forms;

namespace roads {
namespace {

class vttown : public shell::vtform {
public:
    explicit vttown(const shell::Call& call) : vtform(call, townTable(), "TOWN", "Township Master File") {
        // Made ahead of the layout because it alone carries a status text and a right click that
        // types F10; it then takes its place in the line with `state` and `zip`.
        const Box city =
            field("city").status("Press F10 or RIGHT MOUSE CLICK to select").rightClickTypesF10();
        setFields(column(group("Township", row(field("unit"), field("tname"), field("mcode"))),
                         beside(group("Contact", line(field("fname"), field("lname")), field("ad1"),
                                      field("ad2"), line(city, field("state"), field("zip")),
                                      line(field("phone"), field("fax")), field("comments")),
                                column(group("Meetings", field("meetp"), field("meett"), field("meetd")),
                                       group("Account", field("balance"), field("fedid")))),
                         field("notes").lines(5)));
        usePopups("poptown", shell::PopupsFrom::TextBoxes);
    }

    // Sends the user to the first box of the form. The name needs the table's alias in front of
    // the field.
    void positioncursor() override { focusBox("town.unit"); }
};

} // namespace

void openTownshipForm(const shell::Call& call) {
    shell::opens<vttown>(call);
}

} // namespace roads
