/*
 * Turns the coordinates of a record into a street address and writes it back. `geocode` makes one
 * request, and `reverse1` and `reverse2` give it the field names for either end of a road.
 * `geocodeInView` runs one of these with a message and a way to stop it, while `GeocodingRun` runs
 * one for record after record. Failures leave `geocode` as exceptions, which the run counts and
 * logs so that one bad record does not end the batch.
 */
#include "roads/gps/geocoder.hpp"

#include "platform/geo/error.hpp"
#include "platform/geo/geocoding.hpp"
#include "roads/gps/waiting.hpp"

namespace roads {

// The `Reachability` made here lasts for this one request; a batch passes in its own to share it
// between records.
bool geocode(const Geocoder& geocoder, tables::Cursor& record, const geo::Hearing& hearing) {
    geo::Reachability reachability;
    return geocode(geocoder, record, reachability, hearing);
}

bool geocode(const Geocoder& geocoder, tables::Cursor& record, geo::Reachability& reachability,
             const geo::Hearing& hearing) {
    const geo::Services services = geo::readServices();
    if (geocoder.testsReachability && !reachability.reachable(services.reachabilityHost, hearing))
        return false;
    const std::optional<geo::Address> address = geo::reverseGeocode(
        services.geocoding, {record.number(geocoder.latitude), record.number(geocoder.longitude)}, hearing);
    if (!address)
        return false;

    // The answer took its time, in which another user may have filled a blank field.
    if (!record.buffered())
        record.goTo(record.recordNumber());
    // The address is always replaced, but the road name and the location only if they are blank
    // after the reread above. With `reverse1`, a road name already typed stays while an empty
    // `fromloc` is filled. The values are gathered first and written in a single `set`.
    tables::Row found{{geocoder.address, address->text}};
    if (record.get(geocoder.roadName).isBlank())
        found.emplace_back(geocoder.roadName, address->road);
    if (record.get(geocoder.location).isBlank())
        found.emplace_back(geocoder.location, address->street);
    record.set(found);
    return true;
}

bool geocodeInView(GeocoderInView geocoder, tables::Cursor& record, forms::Prompts& prompts) {
    const std::string host = geo::readServices().geocoding.host;
    const std::string service = host.empty() ? "the geocoding service" : host;
    prompts.mention("Waiting for the street address from " + service);
    // Carries the geocoder's answer out of the callback, since `untilStopped` itself only tells
    // whether the wait ran to its end.
    bool found = false;
    // Esc stops the request at once, and answers nothing that follows; the record is then as it was, as after
    // a failed request.
    if (!untilStopped(prompts, "The request for the street address from " + service + " was stopped",
                      [&](const geo::Hearing& hearing) { found = geocoder(record, hearing); }))
        return false;
    prompts.mention("");
    return found;
}

// Both ends may fill `roadname`, so the first to find it blank names the road and the other leaves
// it alone. Only `fromloc` and `toloc` belong to one end.
bool reverse1(tables::Cursor& rdmast, const geo::Hearing& hearing) {
    return geocode({"latitude1", "longitude1", "address", "roadname", "fromloc"}, rdmast, hearing);
}

bool reverse2(tables::Cursor& rdmast, const geo::Hearing& hearing) {
    return geocode({"latitude2", "longitude2", "address2", "roadname", "toloc"}, rdmast, hearing);
}

void GeocodingRun::geocode(tables::Cursor& record, const geo::Hearing& hearing) {
    const auto note = [&](const std::exception& failure) {
        const std::string text = "Record " + std::to_string(record.recordNumber()) + ": " + failure.what();
        prompts_.log(text);
        // Every failure is logged, but only the first is kept for the message box.
        if (failed_++ == 0)
            firstFailure_ = text;
    };
    // Handlers are tried in order, so `TimeOut` stands before the wider `runtime_error`. Only
    // time-outs lengthen the streak: two of them, another error and a third time-out leave it at
    // 1. Nothing here stops at the limit, so the caller has to ask `gaveUp` before the next
    // record.
    try {
        geocoder_(record, hearing);
        ++answered_;
        timeOutsInARow_ = 0;
    } catch (const geo::TimeOut& failure) {
        note(failure);
        ++timeOutsInARow_;
    } catch (const std::runtime_error& failure) {
        note(failure);
        timeOutsInARow_ = 0;
    }
}

// Three time-outs and nothing else give the text about giving up, then "3 records could not be
// geocoded"; a single failure gives "1 record" without that text.
void GeocodingRun::reportFailures() const {
    if (failed_ == 0)
        return;
    const std::string gaveUpText = "The geocoding service has not answered " +
                                   std::to_string(timeOutsToGiveUp) +
                                   " requests in a row, so no more were sent.\n\n";
    prompts_.alert((gaveUp() ? gaveUpText : "") + std::to_string(failed_) +
                   (failed_ == 1 ? " record" : " records") +
                   " could not be geocoded. The error log has the details.\n\n" + firstFailure_);
}

} // namespace roads
