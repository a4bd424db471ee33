#pragma once

#include "platform/geo/services.hpp"

#include <QUrl>

namespace geo {

/// The HTTPS address of a host setting. It is invalid when the setting is more or less than a host with
/// an optional port.
QUrl hostUrl(const std::string& host);

/// The address of a request: `query` as it stands, followed by the service's key. Throws an `Error` that
/// points to `section` of the settings when the host is not set or is no host.
QUrl serviceUrl(const WebService& service, const std::string& section, const std::string& path,
                const std::string& query);

} // namespace geo
