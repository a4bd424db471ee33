/*
 * Takes a position from a GPS receiver and writes it to a record with the date and a note. The
 * port and speed come from `gpsdeflt`, which must be open in the workspace. `readReceiver` first
 * waits for the receiver, then tells apart one that talks without a position, one that is silent
 * and one that is connected. Only the last changes the record; each return of false comes before
 * the write.
 */
#include "roads/gps/read_out.hpp"

#include "platform/geo/error.hpp"
#include "platform/geo/receiver/receiver.hpp"
#include "platform/tables/text.hpp"
#include "roads/gps/waiting.hpp"

using tables::str;

namespace roads {
namespace {

constexpr std::chrono::seconds glance{1};

/// Only the first two characters of a receiver setting count: a `baudrate` of 4800 gives 48.
int receiverSetting(const tables::Workspace& workspace, const std::string& field) {
    // The cut applies to `portno` as well: 12 is used whole, while 123 would give 12.
    return static_cast<int>(tables::val(tables::left(workspace.text("gpsdeflt." + field), 2)));
}

} // namespace

bool readReceiver(const ReadOut& readOut, const tables::Workspace& workspace, forms::Prompts& prompts,
                  tables::Cursor& record) {
    geo::OleGPS receiver;
    receiver.port = receiverSetting(workspace, "portno");
    receiver.BaudRate = receiverSetting(workspace, "baudrate");
    prompts.mention("Waiting for the GPS Receiver");
    // Esc stops the wait at once, as it stops a request for an address, and answers nothing that follows.
    if (!untilStopped(prompts, "The wait for the GPS Receiver was stopped",
                      [&](const geo::Hearing& hearing) { receiver.open(hearing); }))
        return false;
    // Must be tested before the plain check for 0 below, which is true here too and would report a
    // talking receiver as not communicating.
    if (receiver.isConnected() == 0 && receiver.isTalking()) {
        prompts.tell("GPS Receiver on port " + std::to_string(receiver.port) +
                     " answers, but has no position yet. Wait a moment and try again");
        return false;
    }
    if (receiver.isConnected() == 0) {
        prompts.tell("GPS Receiver not communicating on port " + str(receiver.port, 8) +
                     " Check System Variables");
        return false;
    }
    // `isConnected` serves as a number, not just a yes or no: past the checks above it is not 0,
    // and it is shown as the port.
    prompts.tellFor("GPS Receiver detected on port " + str(receiver.isConnected(), 8), glance);
    prompts.tellFor("Latitude " + str(receiver.getLatitudeAsDecimalDegrees(), 20, 8) + " Longitude " +
                        str(receiver.getLongitudeAsDecimalDegrees(), 20, 8),
                    glance);
    // The old notes are read from the record and kept in front of the new phrase. `cfsysdate`
    // supplies both the date field and the date in the note.
    record.set({
        {readOut.date, workspace.get("cfsysdate")},
        {readOut.notes, withGpsNote(workspace, record.text(readOut.notes), readOut.phrase)},
        {readOut.latitude, receiver.getLatitudeAsDecimalDegrees()},
        {readOut.longitude, receiver.getLongitudeAsDecimalDegrees()},
    });
    receiver.close();
    return true;
}

// The notes "Gravel   " and the phrase " GPS TO COORDINATES ADDED " give "Gravel GPS TO
// COORDINATES ADDED " and then the date. Trimming drops the blanks at the end of the notes, so the
// phrase's own leading blank is the only gap; empty notes simply begin with that blank.
std::string withGpsNote(const tables::Workspace& workspace, std::string_view notes,
                        const std::string& phrase) {
    return tables::trimRight(notes) + phrase + workspace.get("cfsysdate").date().text();
}

} // namespace roads
