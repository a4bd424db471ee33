#pragma once

#include "platform/geo/address.hpp"
#include "platform/geo/position.hpp"
#include "platform/geo/services.hpp"
#include "platform/geo/waiting.hpp"

#include <chrono>
#include <optional>
#include <set>
#include <string>

// Both calls return only when they have their answer, and keep the windows painted until then.
namespace geo {

/// Whether the host accepts a connection within a few seconds, on port 443 unless it names another.
/// A host that is not set is not reachable.
[[nodiscard]] bool IsDestinationReachable(const std::string& host);

/// The same for the requests of one batch, in which a host that did not answer in time is not asked again:
/// it would cost those seconds every time.
class Reachability {
public:
    /// `hearing` lets the clerk stop the wait for the host.
    [[nodiscard]] bool reachable(const std::string& host, const Hearing& hearing = {});

private:
    std::set<std::string> silent_;
};

/// Asks the service for the first address of the point; nothing when it knows none. Throws an `Error` when
/// the host is not set, cannot be reached or trusted, refuses the request, or answers with anything but a
/// whole answer of its own; a `TimeOut` when it does not answer in time.
///
/// The host's certificate must come from an authority that the system trusts, or from one in the file that
/// the environment variable SSL_CERT_FILE names. `hearing` lets the clerk stop the wait for the answer.
[[nodiscard]] std::optional<Address> reverseGeocode(const WebService& service, Position point,
                                                    std::chrono::milliseconds limit,
                                                    const Hearing& hearing = {});
/// The same, as long as `patience()` says.
[[nodiscard]] std::optional<Address> reverseGeocode(const WebService& service, Position point,
                                                    const Hearing& hearing = {});

/// Throws the `Error` that every request would when the host is not set, or is no host name.
void requireGeocodingHost(const WebService& service);

} // namespace geo
