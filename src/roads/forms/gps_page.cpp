/*
 * Builds the page for the two ends of a road section, each with its coordinates, its address and
 * two buttons. One button reads the GPS receiver into the fields of that end and then asks for the
 * street address; the other asks for the address of the coordinates already in the record. Both
 * finish in the geocoder held by the `End`, so the ends differ only in captions and field names.
 */
#include "roads/forms/gps_page.hpp"

#include "roads/forms/road_boxes.hpp"
#include "roads/gps/geocoder.hpp"
#include "roads/gps/read_out.hpp"

using namespace forms;

namespace roads {
namespace {

/// One end of a road section.
struct End {
    std::string title;
    std::string name; ///< in captions, status texts and the note
    std::string latitude;
    std::string longitude;
    std::string address;
    GeocoderInView reverse;
};

void readOut(Form& form, const End& end) {
    tables::Cursor& rdmast = form.workspace().cursor("rdmast");
    // For the FROM end the phrase is " GPS FROM COORDINATES ADDED "; its outer blanks part it from
    // the earlier notes and from the date that follows.
    const ReadOut fields{end.latitude, end.longitude, "indate", "notes",
                         " GPS " + end.name + " COORDINATES ADDED "};
    if (!readReceiver(fields, form.workspace(), form.prompts(), rdmast))
        return;
    // The position shows at once, whatever becomes of the request for its address.
    form.refresh();
    geocodeInView(end.reverse, rdmast, form.prompts());
}

Item endGroup(Form& form, const End& end) {
    // `end` is captured by copy, because the buttons are pressed long after the temporary that
    // `gpsPage` passes in has gone. `form` is only referred to, and must outlive them.
    const auto fromReceiver = [&form, end] { readOut(form, end); };
    const auto fromStored = [&form, end] {
        geocodeInView(end.reverse, form.workspace().cursor("rdmast"), form.prompts());
    };
    return group(end.title, roadBox(end.longitude).status(end.name + " LONGITUDE"),
                 roadBox(end.latitude).status(end.name + " LATITUDE"),
                 button("Retrieve GPS " + end.name + " Location", fromReceiver).editingOnly(),
                 roadBox(end.address),
                 button("Retrieve " + end.name + " Location", fromStored).editingOnly());
}

} // namespace

Page gpsPage(Form& form) {
    return page("GPS", buttons(roadBox("recnum").disabled()),
                beside(endGroup(form, {"From:", "FROM", "latitude1", "longitude1", "address", reverse1}),
                       endGroup(form, {"To:", "TO", "latitude2", "longitude2", "address2", reverse2})));
}

} // namespace roads
