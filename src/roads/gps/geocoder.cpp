#include "roads/gps/geocoder.hpp"

#include "platform/geo/geocoding.hpp"

namespace roads {

bool geocode(const Geocoder& geocoder, tables::Cursor& record) {
    const geo::Services services = geo::readServices();
    if (geocoder.testsReachability && !geo::IsDestinationReachable(services.reachabilityHost))
        return false;
    const std::optional<geo::Address> address = geo::reverseGeocode(
        services.geocoding, {record.number(geocoder.latitude), record.number(geocoder.longitude)});
    if (!address)
        return false;

    // The answer took its time, in which another user may have filled a blank field.
    if (!record.buffered())
        record.goTo(record.recordNumber());
    tables::Row found{{geocoder.address, address->text}};
    if (record.get(geocoder.roadName).isBlank())
        found.emplace_back(geocoder.roadName, address->road);
    if (record.get(geocoder.location).isBlank())
        found.emplace_back(geocoder.location, address->street);
    record.set(found);
    return true;
}

bool reverse1(tables::Cursor& rdmast) {
    return geocode({"latitude1", "longitude1", "address", "roadname", "fromloc"}, rdmast);
}

bool reverse2(tables::Cursor& rdmast) {
    return geocode({"latitude2", "longitude2", "address2", "roadname", "toloc"}, rdmast);
}

void GeocodingRun::geocode(tables::Cursor& record) {
    try {
        addressed_ += geocoder_(record) ? 1 : 0;
    } catch (const std::runtime_error& failure) {
        const std::string text = "Record " + std::to_string(record.recordNumber()) + ": " + failure.what();
        prompts_.log(text);
        if (failed_++ == 0)
            firstFailure_ = text;
    }
}

void GeocodingRun::reportFailures() const {
    if (failed_ > 0)
        prompts_.alert(std::to_string(failed_) + (failed_ == 1 ? " record" : " records") +
                       " could not be geocoded. The error log has the details.\n\n" + firstFailure_);
}

} // namespace roads
