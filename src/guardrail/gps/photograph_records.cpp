/*
 * Turns a folder of photographs into guardrail records, in two steps that share the workspace.
 * keepPictureFolder tidies the folder in `spics` and stores it as `cfspics`; createFromPhotographs
 * reads only `cfspics`, so the first step must have succeeded before the second is run. For each
 * file it draws a number, reads the tags, appends a record and geocodes it. Unreadable tags and
 * failed requests do not end the pass: they are gathered and reported after the last file.
 */
#include "guardrail/gps/photograph_records.hpp"

#include "guardrail/gps/position.hpp"
#include "guardrail/numbering.hpp"
#include "platform/geo/error.hpp"
#include "platform/geo/photo_tags.hpp"
#include "platform/tables/text.hpp"
#include "roads/gps/geocoder.hpp"
#include "roads/gps/read_out.hpp"
#include "roads/gps/waiting.hpp"

#include <algorithm>

using tables::Path;
using tables::str;

namespace guardrail {
namespace {

// The limit for the folder with its closing backslash, and also the width to which `spics` is
// padded.
constexpr std::size_t folderWidth = 100;

std::string nameOf(const Path& file) {
    return tables::pathText(file.filename());
}

// Looks at the folder itself and not at its subfolders. The error code keeps the iterator's
// constructor from throwing, so that a failure can be reported with the folder's name.
std::vector<Path> photographsIn(const std::string& folder) {
    std::error_code failure;
    const std::filesystem::directory_iterator entries(tables::resolvePath(folder), failure);
    if (failure)
        throw geo::Error("The picture folder " + folder + " cannot be read: " + failure.message());

    std::vector<Path> files;
    // Lower case lets "A.JPG" through as well as "a.jpg", while "a.jpeg" is left out. So is a
    // folder named "x.jpg", and an entry whose kind cannot be determined.
    for (const auto& entry : entries)
        if (tables::lower(nameOf(entry.path())).ends_with(".jpg") && entry.is_regular_file(failure))
            files.push_back(entry.path());
    // A directory is listed in no particular order, and the guardrail numbers are drawn in the
    // order of this list. Upper case puts "b.jpg" between "A.jpg" and "C.jpg".
    std::ranges::sort(files, {}, [](const Path& file) { return tables::upper(nameOf(file)); });
    return files;
}

/// Without a position in the tags, the point is zero.
tables::Row fromTags(const tables::Workspace& workspace, const geo::PhotoTags& tags) {
    // One date serves both date fields; a default one stands in when the tags have none.
    const tables::Date date = tags.date.value_or(tables::Date());
    const geo::Position point = tags.position.value_or(geo::Position());
    return {
        {"date", date},
        {"gpsdate", date},
        {"notes", roads::withGpsNote(workspace, "", coordinatesAdded)},
        {"latitude", point.latitude},
        {"longitude", point.longitude},
    };
}

/// Names them all, unless there are too many for one message box: the error log has every one.
void reportUnread(const std::vector<std::string>& names, forms::Prompts& prompts) {
    // With 23 names the box lists the first 20 and ends with "and 3 more".
    constexpr std::size_t named = 20;
    if (names.empty())
        return;
    std::string text = names.size() == 1 ? "The tags of 1 photograph"
                                         : "The tags of " + std::to_string(names.size()) + " photographs";
    text +=
        " could not be read, so their records have no position, and a date only where one could still be read:\n";
    for (std::size_t index = 0; index < std::min(names.size(), named); ++index)
        text += '\n' + names[index];
    if (names.size() > named)
        text += "\nand " + std::to_string(names.size() - named) + " more, which the error log names";
    prompts.alert(text);
}

} // namespace

bool keepPictureFolder(tables::Workspace& workspace, forms::Prompts& prompts) {
    std::string folder = workspace.text("spics");
    // Takes off one closing separator of either kind, so "c:\pics", "c:\pics\" and "c:\pics/" all
    // become "c:\pics\". createFromPhotographs joins folder and file name without a separator and
    // depends on this.
    if (folder.ends_with('\\') || folder.ends_with('/'))
        folder.pop_back();
    folder += '\\';
    // Measured with the backslash on: 99 characters and the backslash just fit, 100 and the
    // backslash are refused. A refusal leaves both `spics` and `cfspics` as they were.
    if (tables::length(folder) > folderWidth) {
        prompts.tell("The name of the Picture Folder is too long: " + std::to_string(folderWidth) +
                     " characters are the most, with its closing backslash");
        return false;
    }
    workspace.set("spics", tables::padRight(folder, folderWidth));
    workspace.settings().set("cfspics", folder);
    return true;
}

void createFromPhotographs(tables::Workspace& workspace, forms::Prompts& prompts,
                           const std::function<void(const std::string&)>& show) {
    tables::Cursor& guard = workspace.cursor("guard");
    const std::string folder = workspace.text("cfspics");
    // Declared before `geocoding`, whose callback holds a reference to it. Every request of the
    // pass shares this one object.
    geo::Reachability reachability;
    roads::GeocodingRun geocoding(
        [&reachability](tables::Cursor& guard, const geo::Hearing& hearing) {
            return revgpsd(guard, reachability, hearing);
        },
        prompts);
    std::vector<std::string> unread; // the photographs whose tags could not be read
    int created = 0;
    for (const Path& file : photographsIn(folder)) {
        const std::string picture = folder + nameOf(file);
        show(picture);
        // Counts the record about to be made: the first photograph shows 1 while `created` is
        // still 0.
        prompts.mention(" " + str(created + 1, 5) + " Records created in Guardrail Master File");

        // The number comes first, so that no record is left without one.
        const shell::Draw draw = shell::drawNumber(workspace, guardrailCounter());
        // Ends the loop but not the function, so the records already made stay and the closing
        // reports still appear.
        if (!draw) {
            prompts.tell(draw.refusal);
            break;
        }
        const geo::PhotoTags tags = geo::readPhotoTags(file);
        // Damage does not cost the photograph its record, which is made from whatever tags could
        // be read.
        if (!tags.damage.empty()) {
            prompts.log("The tags of the photograph " + picture + " could not be read: " + tags.damage);
            unread.push_back(nameOf(file));
        }
        tables::Row record = fromTags(workspace, tags);
        // Number and picture join the row before the append, so the record is written with both
        // from the start.
        record.insert(record.end(), {{"guard_no", draw.number}, {"gpspic", picture}});
        guard.append(record);
        ++created;
        // Once the run has given up, the remaining photographs still become records, only without
        // a request for their address.
        if (!geocoding.gaveUp()) {
            // Nothing stops the pass; a key pressed while the service is awaited must not answer its end.
            const roads::GpsWork wait(prompts);
            geocoding.geocode(guard, wait.waits());
        }
    }
    geocoding.reportFailures();
    reportUnread(unread, prompts);
    prompts.tell(" " + str(created, 5) + " Guardrail Master File Records created");
}

} // namespace guardrail
