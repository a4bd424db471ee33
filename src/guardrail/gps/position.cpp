/*
 * Gives a guardrail its position from a GPS receiver or a photograph, and looks up the street
 * address of its beginning. The geocoding functions share one set of field names and differ in how
 * they treat reachability. Those that read a position do not ask for the address, so a caller who
 * wants it must geocode afterwards. All of them work on the current record of `guard`.
 */
#include "guardrail/gps/position.hpp"

#include "platform/geo/photo_tags.hpp"
#include "roads/gps/geocoder.hpp"
#include "roads/gps/read_out.hpp"

namespace guardrail {
namespace {

const roads::Geocoder beginning{"latitude", "longitude", "address", "road_name", "fromloc"};

} // namespace

bool googeod(tables::Cursor& guard, const geo::Hearing& hearing) {
    // A copy, because `beginning` is shared with both forms of revgpsd, which keep the test.
    roads::Geocoder untested = beginning;
    untested.testsReachability = false;
    return roads::geocode(untested, guard, hearing);
}

bool revgpsd(tables::Cursor& guard, const geo::Hearing& hearing) {
    return roads::geocode(beginning, guard, hearing);
}

// The caller keeps `reachability` from one record to the next, as createFromPhotographs does for
// its whole pass.
bool revgpsd(tables::Cursor& guard, geo::Reachability& reachability, const geo::Hearing& hearing) {
    return roads::geocode(beginning, guard, reachability, hearing);
}

bool readBeginning(tables::Workspace& workspace, forms::Prompts& prompts) {
    return roads::readReceiver({"latitude", "longitude", "gpsdate", "gpsnotes", coordinatesAdded}, workspace,
                               prompts, workspace.cursor("guard"));
}

// Date and notes go to the same fields as for the beginning point, so `gpsdate` does not tell
// which end was read; the wording of the note does.
bool readEnding(tables::Workspace& workspace, forms::Prompts& prompts) {
    return roads::readReceiver({"endlat", "endlong", "gpsdate", "gpsnotes", " GPS ENDING COORDINATES ADDED "},
                               workspace, prompts, workspace.cursor("guard"));
}

bool readPhotograph(tables::Workspace& workspace, forms::Prompts& prompts) {
    const std::string file = prompts.chooseFile({
        .title = "Select Image file ",
        .kind = "Pictures",
        .extensions = "jpg;gif;ico;bmp;png;psd;tif;psd;j2k;j2c;pcx;wmf;wbmp;tga;pgx;ras;pnm",
        .prompt = "Browse image file",
        .button = "Browse",
    });
    if (file.empty())
        return false;

    tables::Cursor& guard = workspace.cursor("guard");
    // Set before the tags are read: the record keeps its picture even when the function returns
    // false for want of a position.
    guard.set("gpspic", file);
    const geo::PhotoTags tags = geo::readPhotoTags(tables::resolvePath(file));
    if (!tags.damage.empty()) {
        prompts.alert("The tags of the photograph " + file +
                      " could not be read, so it gives no position.\n\n" + tags.damage);
        return false;
    }
    if (!tags.position) {
        prompts.mention("This photograph has no GPS position");
        return false;
    }
    // Reached only with a position, so a photograph without one leaves the coordinates, date and
    // notes alone.
    guard.set({
        {"gpsdate", tags.gpsDate(guard.date("gpsdate"), workspace.get("cfsysdate").date())},
        {"gpsnotes", roads::withGpsNote(workspace, guard.text("gpsnotes"), coordinatesAdded)},
        {"latitude", tags.position->latitude},
        {"longitude", tags.position->longitude},
    });
    return true;
}

} // namespace guardrail
