/*
 * Builds the HTML page of a web map by filling one template with the script's address, the map's
 * size and its settings. The settings travel as data attributes of the map area, from which the
 * page's `load` reads them once the script has arrived. An empty attribute for the marker or the
 * log means no marker or no click listener.
 */
#include "platform/geo/maps/map_page.hpp"

#include "platform/geo/service_url.hpp"
#include "platform/tables/text.hpp"

namespace geo {
namespace {

// All that varies stands in attributes, so that one kind of escaping serves and the script is constant.
// `appendToLog` is the browser's: it answers with the number and description of an error, or with 0.
constexpr auto pageTemplate = R"html(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<title>Google Maps</title>
<style>
  html, body { margin: 0; overflow: hidden; font: 10pt sans-serif; }
  p { margin: 1em; }
</style>
<script src="%1"></script>
<script>
function tell(text) {
  const paragraph = document.createElement("p");
  paragraph.innerText = text;
  document.body.replaceChildren(paragraph);
}

function logClick(logName, point) {
  alert("Coordinates at the clicked map point:.....Latitude=" + point.lat() + ",Longitude=" + point.lng() +
        "......registered in " + logName);
  appendToLog(new Date() + " ......Latitude=" + point.lat() + " Longitude=" + point.lng(), error => {
    if (error.number)
      tell("Error:\nNumber:" + error.number + "\nDescription:" + error.description);
  });
}

function load() {
  if (!window.GBrowserIsCompatible)
    return tell("The map could not be loaded. Check the network, and the host and key of the map service.");
  if (!GBrowserIsCompatible())
    return;
  const area = document.getElementById("map");
  const centre = new GLatLng(Number(area.dataset.lat), Number(area.dataset.lon));
  const map = new GMap2(area);
  map.addControl(new GLargeMapControl());
  map.addControl(new GMapTypeControl());
  map.addControl(new GOverviewMapControl());
  map.setCenter(centre, Number(area.dataset.zoom));
  map.setMapType(G_NORMAL_MAP);
  if (area.dataset.marked)
    map.addOverlay(new GMarker(centre));
  if (area.dataset.log)
    GEvent.addListener(map, "click", (overlay, point) => point && logClick(area.dataset.log, point));
}
</script>
</head>
<body onload="load()" onunload="window.GUnload && GUnload()">
<div id="map" style="width: %2px; height: %3px"
     data-lat="%4" data-lon="%5" data-zoom="%6" data-marked="%7" data-log="%8"></div>
</body>
</html>
)html";

// Escapes the angle brackets, the ampersand and the double quote, which is enough only inside
// double quotes: a marker for text in the template has to stand in a double-quoted attribute.
QString escaped(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

} // namespace

std::string mapPageText(const MapPage& page, const WebService& service, int width, int height) {
    // Escaping turns the & of this query into an entity in the attribute, and the browser turns it
    // back before it loads the script.
    const QUrl script = serviceUrl(service, "map", "/maps", "file=api&v=2");
    // Without a separator find_last_of gives npos, and adding 1 wraps to 0, so the whole name
    // stays. `logs/clicks.txt` becomes `clicks.txt`, which serves the message and switches the
    // listener on.
    const std::string logName = page.clickLog.substr(page.clickLog.find_last_of("\\/") + 1);
    // One call fills all the markers in a single pass. In a chain of calls, a percent sequence in
    // the encoded address, such as %20, could be taken for a marker. The arguments must keep the
    // order of %1 to %8.
    return QString(pageTemplate)
        .arg(escaped(script.toEncoded().toStdString()), QString::number(width), QString::number(height),
             escaped(tables::fixed(page.centre.latitude, 6)),
             escaped(tables::fixed(page.centre.longitude, 6)), QString::number(page.zoom),
             QString(page.marked ? "yes" : ""), escaped(logName))
        .toStdString();
}

} // namespace geo
