#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/geo/geocoding.hpp"
#include "platform/tables/cursor.hpp"

// The reverse geocoder: from a record's point to its street address, for roads and guardrails alike.
namespace roads {

/// The point that a geocoder reads and the fields that it writes.
struct Geocoder {
    std::string latitude;
    std::string longitude;
    std::string address;
    std::string roadName; ///< filled only while blank
    std::string location; ///< likewise
    /// Whether it gives up, silently, when the reachability host does not answer.
    bool testsReachability = true;
};

/// Geocodes the current record, and tells whether it got an address; otherwise it is unchanged. A request
/// that fails or is refused throws `geo::Error`, and one that the clerk stops through `hearing` throws
/// `geo::Stopped`.
bool geocode(const Geocoder& geocoder, tables::Cursor& record, const geo::Hearing& hearing = {});
/// The same as one of a batch, whose hosts are tested by `reachability`.
bool geocode(const Geocoder& geocoder, tables::Cursor& record, geo::Reachability& reachability,
             const geo::Hearing& hearing = {});

/// A geocoder like `reverse1`, whose waits the clerk can stop.
using GeocoderInView = bool (*)(tables::Cursor&, const geo::Hearing&);

/// Runs a geocoder like `reverse1` on the record for one of the forms' buttons, with the wait in view.
bool geocodeInView(GeocoderInView geocoder, tables::Cursor& record, forms::Prompts& prompts);

/// For the FROM point of the current road.
bool reverse1(tables::Cursor& rdmast, const geo::Hearing& hearing = {});
/// For its TO point.
bool reverse2(tables::Cursor& rdmast, const geo::Hearing& hearing = {});

/// Geocodes one record after another. A failure is logged and the run goes on, to be summed up at its end,
/// unless the service has not answered several requests in a row: then the run gives up.
class GeocodingRun {
public:
    static constexpr int timeOutsToGiveUp = 3;

    /// `geocoder` is a program like `reverse1`.
    GeocodingRun(std::function<bool(tables::Cursor&, const geo::Hearing&)> geocoder, forms::Prompts& prompts)
        : geocoder_(std::move(geocoder)), prompts_(prompts) {}

    void geocode(tables::Cursor& record, const geo::Hearing& hearing = {});
    /// How many requests the service answered, with an address or without one.
    int answered() const { return answered_; }
    /// Whether no more requests are to be made.
    bool gaveUp() const { return timeOutsInARow_ >= timeOutsToGiveUp; }
    /// One message box for all failures, if there were any.
    void reportFailures() const;

private:
    std::function<bool(tables::Cursor&, const geo::Hearing&)> geocoder_;
    forms::Prompts& prompts_;
    int answered_ = 0;
    int failed_ = 0;
    int timeOutsInARow_ = 0;
    std::string firstFailure_;
};

} // namespace roads
