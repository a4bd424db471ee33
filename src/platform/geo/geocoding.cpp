#include "platform/geo/geocoding.hpp"

#include "platform/geo/error.hpp"
#include "platform/geo/service_url.hpp"
#include "platform/geo/waiting.hpp"
#include "platform/tables/text.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace geo {
namespace {

constexpr int httpsPort = 443;
constexpr std::chrono::seconds reachabilityLimit{3};

/// The toolkit's reasons and the service's own may quote the request, and with it the key.
[[noreturn]] void fail(const WebService& service, QString reason) {
    if (const auto key = QString::fromStdString(service.key); !key.isEmpty())
        reason.replace(key, "...").replace(QUrl::toPercentEncoding(key), "...");
    throw Error("The geocoding request to " + service.host + " failed: " + reason.toStdString());
}

QNetworkRequest requestFor(const WebService& service, Position point) {
    QNetworkRequest request(
        serviceUrl(service, "geocoding", "/maps/api/geocode/xml",
                   "latlng=" + tables::fixed(point.latitude, 6) + ',' + tables::fixed(point.longitude, 6)));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    if (const QString authorities = qEnvironmentVariable("SSL_CERT_FILE"); !authorities.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.addCaCertificates(authorities);
        request.setSslConfiguration(tls);
    }
    return request;
}

QByteArray fetch(const WebService& service, Position point, std::chrono::milliseconds limit) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(requestFor(service, point));
    if (!waitUntil([reply] { return reply->isFinished(); }, limit))
        fail(service, "no answer came in time");
    if (const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); status >= 300)
        fail(service, QString("HTTP status %1").arg(status));
    if (reply->error() != QNetworkReply::NoError)
        fail(service, reply->errorString());
    return reply->readAll();
}

struct Answer {
    QString status;
    QString explanation;
    QString address;
};

/// Reads up to the first address, which counts only as part of a result: that begins with its type.
Answer readAnswer(const QByteArray& body) {
    Answer answer;
    bool inResult = false;
    for (QXmlStreamReader xml(body); !xml.atEnd();) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"status") {
            answer.status = xml.readElementText().trimmed();
        } else if (xml.name() == u"error_message") {
            answer.explanation = xml.readElementText().trimmed();
        } else if (xml.name() == u"type") {
            inResult = true;
        } else if (xml.name() == u"formatted_address") {
            const QString address = xml.readElementText().trimmed();
            if (inResult && !xml.hasError())
                answer.address = address;
            break;
        }
    }
    return answer;
}

} // namespace

bool IsDestinationReachable(const std::string& host) {
    const QUrl url = hostUrl(host);
    if (!url.isValid())
        return false;
    QTcpSocket socket;
    bool connected = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&connected] { connected = true; });
    socket.connectToHost(url.host(), url.port(httpsPort));
    waitUntil([&] { return connected || socket.state() == QAbstractSocket::UnconnectedState; },
              reachabilityLimit);
    return connected;
}

std::optional<Address> reverseGeocode(const WebService& service, Position point,
                                      std::chrono::milliseconds limit) {
    const Answer answer = readAnswer(fetch(service, point, limit));
    if (!answer.status.isEmpty() && answer.status != "OK" && answer.status != "ZERO_RESULTS")
        fail(service, (answer.status + ' ' + answer.explanation).trimmed());
    if (answer.address.isEmpty())
        return std::nullopt;
    return splitAddress(answer.address.toStdString());
}

void requireGeocodingHost(const WebService& service) {
    requestFor(service, {});
}

} // namespace geo
