#pragma once

#include <map>
#include <string>
#include <string_view>

namespace geo {

/// The installation's settings for the web services and the receiver, in the current folder.
inline constexpr std::string_view servicesFile = "services.ini";

struct WebService {
    std::string host; ///< a name or address, which may carry a port: "maps.example.org:8443"
    std::string key;
};

/// What is not set is empty.
struct Services {
    WebService geocoding;
    std::string reachabilityHost;
    WebService map;
    std::map<int, std::string> receiverPorts; ///< the device by port number

    /// The device named for the port, or else this system's serial line of that number.
    std::string receiverDevice(int port) const;
};

/// Reads `servicesFile` afresh. Without the file nothing is set.
Services readServices();

/// The text of `servicesFile` for a new installation: every setting, empty and explained.
std::string_view servicesTemplate();

} // namespace geo
