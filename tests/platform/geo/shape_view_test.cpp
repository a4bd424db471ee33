/*
 * Checks shapefile loading and the map widget that draws it, using real files written to a
 * temporary folder. Loading is judged by the parts and the error messages that Shapefile::Open
 * gives. The widget is judged by pixels of its rendered image, and its mouse steps build on one
 * another, so every expected position depends on the steps before it.
 */
#include "platform/geo/error.hpp"
#include "platform/geo/maps/shape_view.hpp"
#include "support/files/folder.hpp"
#include "support/geo/sample_files.hpp"

#include <QTest>

#include <gmock/gmock.h>
#include <shapefil.h>

namespace geo {
namespace {

using testing::ElementsAre;

TEST(Shapefile, KeepsTheRingsOfAnAreaApart) {
    const support::TemporaryFolder folder;
    const double x[] = {0, 0, 9, 0, 1, 2, 1, 1};
    const double y[] = {0, 9, 0, 0, 1, 1, 2, 1};
    // Ring starts index the shared vertex arrays: points 0 to 3 form the first ring and 4 to 7 the
    // second. Joined into one part, they would draw a false line from (0, 0) to (1, 1).
    const int starts[] = {0, 4};
    SHPHandle file = SHPCreate("area.shp", SHPT_POLYGON);
    SHPObject* area = SHPCreateObject(SHPT_POLYGON, -1, 2, starts, nullptr, 8, x, y, nullptr, nullptr);
    SHPWriteObject(file, -1, area);
    SHPDestroyObject(area);
    SHPClose(file);

    const Shapefile shapes = Shapefile::Open("AREA.shp");
    EXPECT_EQ(shapes.kind, Shapefile::Kind::Lines);
    EXPECT_THAT(shapes.parts, ElementsAre(QList<QPointF>{{0, 0}, {0, 9}, {9, 0}, {0, 0}},
                                          QList<QPointF>{{1, 1}, {2, 1}, {1, 2}, {1, 1}}));
}

TEST(Shapefile, SaysWhatIsWrongWithTheFile) {
    const support::TemporaryFolder folder;
    const auto expectError = [](const std::string& text) {
        EXPECT_THAT([] { Shapefile::Open("a.shp"); },
                    testing::ThrowsMessage<Error>(testing::HasSubstr(text)));
    };
    expectError("a.shp was not found");
    support::writeShapefile("a.shp", {{1, 2}, {3, 4}});
    // A shapefile has a 100-byte header and a point record takes 28 bytes, so two points end at
    // 156 and a cut at 135 falls inside the second record.
    std::filesystem::resize_file("a.shp", 135);
    expectError("is damaged");
    std::filesystem::remove("a.shx");
    expectError("cannot be read");
}

TEST(ShapeView, FitsItsLayersAndZoomsAndPans) {
    const support::TemporaryFolder folder;
    // The file lies below drive_c in the current folder and is opened as C:\MAPS\a.shp, so both
    // the drive and the letter case have to be resolved.
    support::writeShapefile("drive_c/maps/a.shp", {{1000, 5000}, {1100, 5100}, {1050, 5075}});
    MapGIS map;
    map.resize(200, 200);
    map.show();
    const auto yellowAt = [&](int x, int y) { return map.grab().toImage().pixelColor(x, y) == Qt::yellow; };

    for (const bool visible : {false, true}) {
        const int layer = map.AddLayer(Shapefile::Open("C:\\MAPS\\a.shp"), visible);
        map.setShapeLayerPointColor(layer, Qt::yellow);
        map.setShapeLayerPointSize(layer, 8);
        map.setShapeLayerPointType(layer, MapGIS::PointType::TriangleUp);
        map.setUDPointType(layer, {});
        // The extent of 100 by 100 units fits 200 pixels with a margin of 10, which gives 1.8
        // pixels a unit. The point (1050, 5075) lands at x = 10 + 50 * 1.8 = 100 and y = 190 - 75
        // * 1.8 = 55.
        EXPECT_EQ(yellowAt(10, 190) && yellowAt(190, 10) && yellowAt(100, 55), visible);
    }
    EXPECT_TRUE(yellowAt(97, 58) && !yellowAt(97, 52)) << "a triangle that points up";

    // A click doubles the scale and keeps the clicked spot in place: the point at (100, 55) is 10
    // pixels from (90, 45) each way, so it moves to (110, 65).
    QTest::mouseClick(&map, Qt::LeftButton, {}, {90, 45});
    EXPECT_TRUE(yellowAt(110, 65));
    map.setCursorMode(MapGIS::CursorMode::Pan);
    QTest::mousePress(&map, Qt::LeftButton, {}, {50, 50});
    QTest::mouseMove(&map, {20, 90});
    // The drag moves the map by (-30, 40), which takes the point from (110, 65) to (80, 105).
    QTest::mouseRelease(&map, Qt::LeftButton, {}, {20, 90});
    EXPECT_TRUE(yellowAt(80, 105));
    map.setCursorMode(MapGIS::CursorMode::ZoomOut);
    // Zooming out halves the distance from the click, (60, 80) to (30, 40), so the point ends at
    // (50, 65).
    QTest::mouseClick(&map, Qt::LeftButton, {}, {20, 25});
    EXPECT_TRUE(yellowAt(50, 65));
}

} // namespace
} // namespace geo
