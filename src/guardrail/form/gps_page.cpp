/*
 * Lays out the GPS page and ties its buttons to the position readers and geocoders.
 * positionButton() is the common piece: the beginning point, the ending point and the photograph
 * each give it a reader that reports success, and some a geocoder as well. gpsPage() joins the
 * groups that the forms share with the items its caller supplies, such as those from endingPoint()
 * and globe().
 */
#include "guardrail/form/globe_pane.hpp"
#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/gps/position.hpp"
#include "platform/forms/alignment.hpp"
#include "roads/gps/geocoder.hpp"

using namespace forms;

namespace guardrail {
namespace {

/// As wide as its group.
Item across(const Item& item) {
    // Only the widget of the built piece is carried over; its other settings give way to defaults,
    // apart from the two flags.
    return {
        [item](Form& form) { return Piece{.widget = item.build(form).widget, .wide = true, .whole = true}; }};
}

} // namespace

Button GuardrailForm::positionButton(const std::string& caption, Reading read, Geocoder geocoder) {
    // The reader and the geocoder are captured by copy, because the button is pressed long after
    // this call has returned.
    const auto act = [=, this] {
        // A failed reading ends the action, and so does a missing geocoder, as at the ending
        // point; the refresh below belongs to the address lookup.
        if (!read(workspace(), prompts()) || !geocoder)
            return;
        // The position shows while its address is asked for, and stays when that fails.
        refresh();
        roads::geocodeInView(geocoder, *table(), prompts());
    };
    return button(caption, act).editingOnly();
}

Item GuardrailForm::endingPoint() {
    return group("Ending Point", field("endlat"),
                 line(field("endlong"), positionButton("Retrieve GPS Locatio&n", readEnding)));
}

Item GuardrailForm::globe() {
    // The buttons hold this bare pointer, so the pane has to live as long as they do.
    auto* pane = new GlobePane(*this);
    // Displaying and closing change no record and work outside an edit; saving an image sets
    // guard.gpspic, so it is for editing only.
    return group("Globe", custom(pane),
                 across(button("Display on Google Earth", [pane] { pane->display(); })),
                 across(button("Save Image From Google Earth", [pane] { pane->saveImage(); }).editingOnly()),
                 across(button("Display on Google Maps", [this] { call().run("viewmapd"); }).editingOnly()),
                 across(button("Close Google Earth", [pane] { pane->quit(); })));
}

Page GuardrailForm::gpsPage(const Items& furtherPoints, Geocoder forPhotograph, const Item& furtherView) {
    const Item beginning =
        group("Beginning Point", field("latitude"),
              line(field("longitude"), positionButton("Retrieve GPS &Location", readBeginning, revgpsd)),
              field("address").lines(2));
    const Item readings =
        group("Readings", field("gpsdate").strict(), field("gpsnotes").caption("GPS Notes:").lines(3));
    const Item stationing =
        group("Stationing", row(field("gisiden"), field("station_pt"), field("station_d")));
    const Item photograph = group(
        "Photograph", picture("guard.gpspic", 260, 195), field("gpspic").caption("Photograph File:").lines(2),
        buttons(positionButton("&Select Geocoded Photo ", readPhotograph, forPhotograph)));
    // An empty list of further points simply closes the gap, and the readings follow the beginning
    // point directly.
    return page("GPS", beside(aligned(column(beginning, furtherPoints, readings, stationing)), photograph,
                              furtherView));
}

} // namespace guardrail
