#pragma once

#include "platform/geo/services.hpp"

#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <mutex>
#include <vector>

namespace support {

struct HttpAnswer {
    std::string body;
    int status = 200;              ///< 0: the request is never answered
    std::string reason = "Answer"; ///< of the status line
    std::string location;          ///< where a redirection sends the request
};

/// The geocoding service's answer with one result. The address goes in as it stands, as XML.
HttpAnswer addressAnswer(const std::string& address);
/// Its answer without results: "ZERO_RESULTS", "REQUEST_DENIED" and the like.
HttpAnswer statusAnswer(const std::string& status);

/// The geocoding service and the map script's host, served over TLS on loopback from a thread of their own.
///
/// Making one sets the environment so that this process, and every program it starts afterwards, trusts the
/// server's certificate, and only that one beyond the usual. So make it before the first map is shown.
///
/// The map script draws nothing. It notes what the page asks of it in the array `mapCalls`, and reports a
/// click as the centre moved by 0.001 degrees east and south for each pixel from the upper left corner.
class WebServices {
public:
    static constexpr auto key = "a-key-of-thirty-nine-characters-4-tests";

    WebServices();
    ~WebServices();

    /// Until one of these is called, no point has an address.
    void answer(const HttpAnswer& always);
    /// `byPoint` gets "41.500000,-83.250000", and runs on the server's thread.
    void answerBy(std::function<HttpAnswer(const std::string& latlng)> byPoint);

    /// The path and query of each request so far.
    std::vector<std::string> requests() const;

    geo::WebService service() const;
    /// The sections of services.ini that point all three hosts here.
    std::string settings() const;

private:
    void listen(QObject* owner);
    HttpAnswer respond(const std::string& target);

    mutable std::mutex mutex_;
    std::function<HttpAnswer(const std::string&)> geocode_;
    std::vector<std::string> requests_;
    int port_ = 0;
    QThread thread_;
};

/// A host on loopback that answers no attempt to connect, until it is told to.
class SilentHost {
public:
    SilentHost();
    ~SilentHost();
    SilentHost(const SilentHost&) = delete;
    SilentHost& operator=(const SilentHost&) = delete;

    std::string host() const;
    void answer();

private:
    QTcpServer* server_;
    QTcpSocket* filling_; ///< the connection that fills its queue
};

} // namespace support
