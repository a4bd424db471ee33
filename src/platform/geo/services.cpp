/*
 * Turns the settings file into a `Services`. `readSettings` reduces the text to a flat map, from
 * which `readServices` picks the names it knows. A file that cannot be opened gives an empty map,
 * hence empty hosts and keys and no named ports, not an error. The file is read anew at each call.
 */
#include "platform/geo/services.hpp"

#include "platform/tables/paths.hpp"
#include "platform/tables/text.hpp"

#include <QOperatingSystemVersion>

#include <fstream>

namespace geo {
namespace {

/// Values by "section/name" in lower case. They stand as typed: the toolkit's reader of such files would
/// take the backslashes of a device name for escapes.
std::map<std::string, std::string> readSettings(std::istream& in) {
    // Left in place, the mark would hide a "[" or ";" that begins the first line.
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

    // A name given twice in a section keeps its last value.
    std::map<std::string, std::string> settings;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(byteOrderMark))
            line.erase(0, byteOrderMark.size());
        // Tabs go from the whole line, values included; the carriage return is left over from
        // Windows line ends.
        std::erase_if(line, [](char c) { return c == '\r' || c == '\t'; });
        line = tables::trim(line);
        if (line.starts_with(';') || line.starts_with('#'))
            continue;
        // For "[map]" the bracket is found at 4, so 3 characters are taken. Other lines split at
        // their first "=", so a value may itself contain one: "key=ab=cd" gives "ab=cd".
        if (line.starts_with('['))
            section = tables::trim(line.substr(1, line.find(']') - 1));
        else if (const auto equals = line.find('='); equals != std::string::npos)
            settings[tables::lower(section + '/' + tables::trim(line.substr(0, equals)))] =
                tables::trim(line.substr(equals + 1));
    }
    return settings;
}

} // namespace

std::string Services::receiverDevice(int port) const {
    if (const auto named = receiverPorts.find(port); named != receiverPorts.end())
        return named->second;
    if (QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows)
        return "COM" + std::to_string(port);
    // These devices count from 0: port 1 is /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(port - 1);
}

Services readServices() {
    constexpr int highestPort = 99;

    std::ifstream in(tables::resolvePath(servicesFile));
    auto settings = readSettings(in);
    // Looking up an absent name yields an empty string, so absent and blank settings read alike.
    // The names must be in lower case here, as `readSettings` stores them.
    Services services{
        .geocoding = {settings["geocoding/host"], settings["geocoding/key"]},
        .reachabilityHost = settings["geocoding/reachability_host"],
        .map = {settings["map/host"], settings["map/key"]},
    };
    // Blank ports are left out of the map, so that `receiverDevice` falls back to the system's own
    // name for them.
    for (int port = 1; port <= highestPort; ++port)
        if (const auto& device = settings["receiver/port" + std::to_string(port)]; !device.empty())
            services.receiverPorts[port] = device;
    return services;
}

// Remarks need lines of their own in this text: `readSettings` would take one after a value as
// part of it.
std::string_view servicesTemplate() {
    return R"(; The web services and the GPS receiver of this installation.
; A host is a name or an address, and may carry a port, as in maps.example.org:8443.

[geocoding]
; The service that turns a position into a street address, and the key that it issued.
host=
key=
; A host that is tried first to see whether the network is up. While it is not set or does not
; answer, most read-outs store their position without asking for an address.
reachability_host=

[map]
; The service from which the map windows load their script, and the key that it issued.
host=
key=

[receiver]
; The device behind each port number, as in port1=COM7 or port1=/dev/ttyUSB0. Add port3, port4 and so
; on as needed. A port left empty is COMn on Windows and the nth serial line elsewhere.
port1=
port2=
)";
}

} // namespace geo
