/*
 * Drives the testguard form through the operator, with one guardrail on record. The fixture leaves
 * the form in edit mode on its GPS page, and each test starts from there: with a photograph, a
 * screen shot, the web map or the fifth page.
 */
#include "located_test.hpp"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

using testing::ElementsAre;
using testing::HasSubstr;

namespace guardrail {
namespace {

class TestCopyTest : public LocatedTest {
protected:
    // The record has to be there before the form opens on it. Its road name, number and location
    // return in the caption of the web map.
    TestCopyTest() {
        add("guard", {{"road_name", "Elm"}, {"guard_no", "7"}, {"fromloc", " Mill"}, {"latitude", 41.5}});
        open("testguard");
        clerk.click("Edit");
        clerk.click("GPS");
    }
};

TEST_F(TestCopyTest, ItHasNoEndingPointAndGeocodesAPhotographOnlyWithinReach) {
    EXPECT_ANY_THROW(clerk.shown("guard.endlat"));
    // Done before the photograph is chosen: its latitude still replaces the 41.5 on record, but
    // the address after the bar stays empty.
    loseReachabilityHost();
    clerk.click("Select Geocoded Photo ");
    clerk.expectChooser(photograph("rail.jpg"));
    EXPECT_EQ(shown({"latitude", "address"}), "-41.40339000|");
}

TEST_F(TestCopyTest, AScreenShotOfTheGlobeBecomesThePhotograph) {
    const std::string file = (folder.path() / "shot.jpg").string();
    clerk.click("Close Google Earth");
    clerk.click("Display on Google Earth");
    clerk.click("Save Image From Google Earth");
    clerk.press("Space");
    clerk.expectChooser(file);
    clerk.expectBox("A Screen Shot of this location was saved to: DATA\\\n" + file);
    EXPECT_EQ(clerk.shown("guard.gpspic"), file);
    // Loading the file proves that a readable picture was written, not merely that its name was
    // stored.
    EXPECT_FALSE(QImage(file.c_str()).isNull());
}

TEST_F(TestCopyTest, TheWebMapNamesTheGuardrailAndLogsItsFailures) {
    // The services file is written without any entries, so the map window opens but its button
    // fails for want of a host.
    support::writeFile(geo::servicesFile);
    clerk.click("Display on Google Maps");
    const QWidgetList windows = QApplication::topLevelWidgets();
    // The map is a top-level window of its own and is looked up by object name, not through the
    // operator's current form.
    const auto map = std::ranges::find(windows, "omiform", &QObject::objectName);
    ASSERT_NE(map, windows.end());
    EXPECT_EQ((*map)->findChild<QComboBox*>()->currentText(), "Elm-7 Mill");
    clerk.run([&] { (*map)->findChild<QPushButton*>()->click(); });
    clerk.expectBox("host");
    EXPECT_THAT(logged, ElementsAre(HasSubstr("host")));
    // Left alive, the window could still turn up among the top-level widgets of a later test.
    delete *map;
}

TEST_F(TestCopyTest, TheFifthPageShowsTheShapefileOrSaysThatItIsMissing) {
    clerk.click("Page5");
    clerk.click("show me");
    clerk.expectBox("morvekfeatureid.shp");

    support::writeShapefile("drive_c/ZIVIR9/morvekfeatureid.shp", {{0, 0}, {1, 1}, {2, 2}});
    clerk.click("show me");
    const QImage page = clerk.form().grab().toImage();
    // Reading the pixels as one run needs 32 bits for each, since such rows have no padding. A
    // single opaque yellow one is enough.
    const auto* pixels = reinterpret_cast<const QRgb*>(page.constBits());
    EXPECT_GT(std::count(pixels, pixels + page.width() * page.height(), qRgb(255, 255, 0)), 0);
}

} // namespace
} // namespace guardrail
