/*
 * Builds the HTTPS address of a request from a service's settings; a host that `hostUrl` rejects
 * becomes an `Error` naming the setting.
 */
#include "platform/geo/service_url.hpp"

#include "platform/geo/error.hpp"

namespace geo {

QUrl hostUrl(const std::string& host) {
    QUrl url;
    url.setScheme("https");
    url.setAuthority(QString::fromStdString(host), QUrl::StrictMode);
    // A name before the host, as in user@host, also parses, so it is ruled out separately. The
    // default `QUrl` is invalid, which `serviceUrl` tests for.
    return url.isValid() && !url.host().isEmpty() && url.userInfo().isEmpty() ? url : QUrl();
}

QUrl serviceUrl(const WebService& service, const std::string& section, const std::string& path,
                const std::string& query) {
    QUrl url = hostUrl(service.host);
    if (!url.isValid())
        throw Error("The host of the " + section + " service is " +
                    (service.host.empty() ? "not set" : "not a host name") + ". Enter it under [" + section +
                    "] in " + std::string(servicesFile) + ".");
    url.setPath(QString::fromStdString(path));
    // Encoding keeps the key one value: "a&b" is sent as "a%26b".
    url.setQuery(QString::fromStdString(query) +
                 "&key=" + QUrl::toPercentEncoding(QString::fromStdString(service.key)));
    return url;
}

} // namespace geo
