/*
 * Registers testguard, the guardrail form with a different choice of pages. It has no ending
 * point, geocodes the photograph with revgpsd, leaves the globe usable and adds a page with a
 * shapefile map. Its handling of records comes unchanged from GuardrailForm.
 */
#include "guardrail/form/test_copy.hpp"

#include "guardrail/form/guardrail_form.hpp"
#include "guardrail/gps/position.hpp"
#include "platform/geo/maps/shape_view.hpp"
#include "shell/catalog.hpp"

using namespace forms;
using geo::MapGIS;

namespace guardrail {
namespace {

constexpr auto cityShapes = "C:\\ZIVIR9\\morvekfeatureid.shp";

/// Each time as a further layer.
void showCities(MapGIS& map) {
    // The handle stands for the layer just added, so the settings below leave earlier layers as
    // they are.
    const int hndcity = map.AddLayer(geo::Shapefile::Open(cityShapes), true);
    map.setShapeLayerPointColor(hndcity, {255, 255, 0});
    map.setShapeLayerPointSize(hndcity, 8);
    map.setShapeLayerPointType(hndcity, MapGIS::PointType::TriangleUp);
    map.setUDPointType(hndcity, QImage());
}

Page shapefilePage() {
    // The buttons keep this bare pointer, so the map has to live as long as they do.
    auto* map = new MapGIS;
    map->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    const auto mode = [map](const char* caption, MapGIS::CursorMode mode) {
        return button(caption, [=] { map->setCursorMode(mode); });
    };
    return page("Page5", custom(map),
                buttons(mode("Zoom &In", MapGIS::CursorMode::ZoomIn),
                        mode("Zoom &Out", MapGIS::CursorMode::ZoomOut), mode("&Pan", MapGIS::CursorMode::Pan),
                        gap(), button("show me", [map] { showCities(*map); })));
}

class testguard : public GuardrailForm {
public:
    explicit testguard(const shell::Call& call) : GuardrailForm(call) {
        // The globe goes in as built, whereas the guard form hides and disables it.
        setPages({recordPage(), notesPage(), picturesPage(), gpsPage({}, revgpsd, globe()), shapefilePage()});
    }
};

} // namespace

void addTestCopy(shell::Catalog& catalog) {
    catalog.add("testguard", shell::opens<testguard>);
}

} // namespace guardrail
