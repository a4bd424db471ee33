/*
 * Asks a geocoding service for the address at a position, and probes whether a host accepts
 * connections. For an address, reverseGeocode has fetch send the request and wait, readAnswer take
 * the XML apart, and splitAddress bring the result to its stored form. Failures found on the way
 * are thrown as Error or TimeOut, with the key blanked out of the message. The probe opens a bare
 * TCP connection, and Reachability remembers the hosts that stayed silent.
 */
#include "platform/geo/geocoding.hpp"

#include "platform/geo/error.hpp"
#include "platform/geo/service_url.hpp"
#include "platform/geo/waiting.hpp"
#include "platform/tables/text.hpp"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QXmlStreamReader>

namespace geo {
namespace {

// Stands in when a host is given without a port of its own.
constexpr int httpsPort = 443;

/// The toolkit's reasons and the service's own may quote the request, and with it the key.
QString withoutKey(const WebService& service, QString text) {
    // The key is sought as it is and as a URL spells it, where "a+b" reads "a%2Bb". An empty key
    // is skipped because an empty search text would match at every position.
    if (const auto key = QString::fromStdString(service.key); !key.isEmpty())
        text.replace(key, "...").replace(QUrl::toPercentEncoding(key), "...");
    return text;
}

// Kept apart from fail so that a TimeOut can carry the same wording.
std::string failure(const WebService& service, const QString& reason) {
    return "The geocoding request to " + service.host +
           " failed: " + withoutKey(service, reason).toStdString();
}

[[noreturn]] void fail(const WebService& service, const QString& reason) {
    throw Error(failure(service, reason));
}

QNetworkRequest requestFor(const WebService& service, Position point) {
    QNetworkRequest request(
        serviceUrl(service, "geocoding", "/maps/api/geocode/xml",
                   "latlng=" + tables::fixed(point.latitude, 6) + ',' + tables::fixed(point.longitude, 6)));
    // Redirects are followed only within the same scheme, host and port, so the URL's key is not
    // passed on to another host.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // These authorities are added to the ones already configured and do not replace them.
    if (const QString authorities = qEnvironmentVariable("SSL_CERT_FILE"); !authorities.isEmpty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.addCaCertificates(authorities);
        request.setSslConfiguration(tls);
    }
    return request;
}

struct Answer {
    QString status;
    QString explanation;
    QString address;
    /// Empty for a whole answer of the service: one "GeocodeResponse" element, well-formed to its end.
    QString fault;
};

/// Takes the first address, which counts only as part of a result: that begins with its type. The rest is
/// read only to see that the answer is whole.
Answer readAnswer(const QByteArray& body) {
    // The walk ignores nesting and looks at each start element in document order. An empty body or
    // one that is not XML leaves the loop through the reader's error state and gets its fault at
    // the end.
    Answer answer;
    bool inResult = false;
    bool addressSeen = false;
    QXmlStreamReader xml(body);
    if (xml.readNextStartElement() && xml.name() != u"GeocodeResponse")
        answer.fault = "the answer is no geocoding response";
    while (answer.fault.isEmpty() && !xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"status") {
            // readElementText raises a reader error when it meets a child element, so such an
            // answer ends up with a fault.
            answer.status = xml.readElementText().trimmed();
        } else if (xml.name() == u"error_message") {
            answer.explanation = xml.readElementText().trimmed();
        } else if (xml.name() == u"type") {
            inResult = true;
        } else if (xml.name() == u"formatted_address" && !addressSeen) {
            const QString address = xml.readElementText().trimmed();
            if (inResult)
                answer.address = address;
            // Set even when the address was not kept: one that comes before any type uses up the
            // only chance, and the answer then has no address.
            addressSeen = true;
        }
    }
    // A body cut off after its address is caught here. The fields may be filled by then, so
    // callers look at the fault first.
    if (answer.fault.isEmpty() && xml.hasError())
        answer.fault = "the answer is not the service's XML (" + xml.errorString() + ')';
    return answer;
}

/// The text of a page or a document without its markup: tags, comments, the head, scripts and styles out,
/// and the usual entities read. A tag parts words, unless it only marks a few of them.
QString withoutMarkup(QString text) {
    static const QRegularExpression hidden(R"(<!--.*?-->|<(head|script|style)\b.*?</\1\s*>)",
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    // The \b keeps "<br>" from passing for "<b>"; it falls to the general tag rule and becomes a
    // blank.
    static const QRegularExpression inWords(
        "</?(a|abbr|b|big|cite|code|em|font|i|q|s|small|span|strong|sub|sup|"
        "tt|u)\\b[^>]*>",
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag("<[^>]*>");
    static const QRegularExpression number("&#(x?)([0-9a-fA-F]+);");
    // Hidden parts go first, while their tags still mark where they end; otherwise scripts and
    // styles would stay as text. Then "wo<b>rd</b>" closes up to "word", while "one<br>two"
    // becomes "one two".
    text.remove(hidden).remove(inWords).replace(tag, " ");
    for (auto found = number.match(text); found.hasMatch();) {
        // "&#65;" and "&#x41;" both give "A". Digits that do not fit the base or overflow convert
        // to 0, which becomes a blank.
        const char32_t code = found.captured(2).toUInt(nullptr, found.captured(1).isEmpty() ? 10 : 16);
        const QString character =
            code > 0 && code <= QChar::LastValidCodePoint ? QString::fromUcs4(&code, 1) : QString(' ');
        text.replace(found.capturedStart(), found.capturedLength(), character);
        // The search goes on behind the inserted character, so an ampersand that was itself
        // written as a number does not start another one.
        found = number.match(text, found.capturedStart() + character.size());
    }
    // The ampersand comes last, so that "&amp;lt;" ends as the literal "&lt;" and is not read a
    // second time as "<".
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"},
                                            {"&gt;", ">"},
                                            {"&quot;", "\""},
                                            {"&apos;", "'"},
                                            {"&nbsp;", " "},
                                            {"&amp;", "&"}})
        text.replace(entity, character);
    return text;
}

// Goes depth first and drops keys, numbers and other values: {"error": {"code": 403, "message":
// "Denied"}} yields just "Denied".
void collectStrings(const QJsonValue& value, QStringList& strings) {
    if (value.isString())
        strings << value.toString();
    for (const QJsonValue inner : value.isArray() ? value.toArray() : QJsonArray())
        collectStrings(inner, strings);
    for (const QJsonValue inner : value.isObject() ? value.toObject() : QJsonObject())
        collectStrings(inner, strings);
}

/// Whatever the body of a refusal says of it, in one line; else the reason phrase of the status line. Never
/// the key.
QString reasonGiven(const WebService& service, const QByteArray& body, const QString& phrase) {
    constexpr qsizetype longest = 200;
    QString reason;
    const QString text = QString::fromUtf8(body);
    // Bytes that are not UTF-8 decode to the replacement character, so this rules out binary
    // bodies as well as stray control characters.
    const bool isText = std::ranges::none_of(text, [](QChar c) {
        return c == QChar::ReplacementCharacter || (c < ' ' && c != '\t' && c != '\n' && c != '\r');
    });
    const QJsonDocument json = QJsonDocument::fromJson(body);
    // The forms are tried from the most specific to the least: the service's XML, JSON with its
    // error_message, other JSON, then plain text or a page. A body that fits none leaves the
    // reason empty, and the phrase takes over.
    if (const Answer answer = readAnswer(body); answer.fault.isEmpty()) {
        // The service's own answer, which says nothing when it is an ordinary one.
        if (!answer.explanation.isEmpty() || (answer.status != "OK" && !answer.status.isEmpty()))
            reason = answer.status + ' ' + answer.explanation;
    } else if (json.isObject() && json.object().value("error_message").isString()) {
        reason = json.object().value("error_message").toString();
    } else if (!json.isNull()) {
        QStringList strings;
        collectStrings(json.isObject() ? QJsonValue(json.object()) : QJsonValue(json.array()), strings);
        reason = strings.join(' ');
    } else if (isText) {
        reason = withoutMarkup(text);
    }
    // The key is blanked before the text is cut, so that no part of it stays.
    reason = withoutKey(service, reason).simplified();
    if (reason.isEmpty())
        reason = withoutKey(service, phrase).simplified();
    // The dots count towards the limit: 197 characters and three dots make 200.
    return reason.size() > longest ? reason.left(longest - 3) + "..." : reason;
}

// The manager owns the reply and lives only for this call, so a request given up on ends with it.
// The body is returned by value and outlives both.
QByteArray fetch(const WebService& service, Position point, std::chrono::milliseconds limit,
                 const Hearing& hearing) {
    QNetworkAccessManager network;
    QNetworkReply* reply = network.get(requestFor(service, point));
    if (!waitUntil([reply] { return reply->isFinished(); }, limit, hearing))
        throw TimeOut(failure(service, "no answer came within " + QString::number(limit.count() / 1000.0) +
                                           " seconds"));
    // Stays 0 when no HTTP answer arrived at all, for instance when the connection failed; the
    // last check on reply->error() reports that case.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // Tested ahead of the status, because a redirect's status is itself 300 or more and would be
    // reported below as an ordinary refusal.
    if (reply->error() == QNetworkReply::TooManyRedirectsError)
        fail(service, QString("the service sent the request round in circles (HTTP status %1: %2)")
                          .arg(status)
                          .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()));
    // Qt sets an error for statuses of 400 and above too. Taking the status first lets the message
    // quote the body's own reason in place of Qt's general text.
    if (status >= 300) {
        const QString reason =
            reasonGiven(service, reply->readAll(),
                        reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
        fail(service, QString("HTTP status %1").arg(status) + (reason.isEmpty() ? "" : ": " + reason));
    }
    if (reply->error() != QNetworkReply::NoError)
        fail(service, reply->errorString());
    return reply->readAll();
}

// Refused means the attempt ended without a connection, or the host made no valid URL; Silent
// means the time ran out with neither outcome.
enum class Reach { Reachable, Refused, Silent };

Reach reach(const std::string& host, const Hearing& hearing = {}) {
    const QUrl url = hostUrl(host);
    if (!url.isValid())
        return Reach::Refused;
    QTcpSocket socket;
    // A flag and not the socket's state, so that a host which accepts and hangs up at once still
    // counts as reachable.
    bool connected = false;
    QObject::connect(&socket, &QTcpSocket::connected, [&connected] { connected = true; });
    socket.connectToHost(url.host(), url.port(httpsPort));
    // connectToHost has already left the unconnected state when it returns, so finding the socket
    // unconnected here means that the attempt has failed.
    const bool answered =
        waitUntil([&] { return connected || socket.state() == QAbstractSocket::UnconnectedState; },
                  patience().reachability, hearing);
    return connected ? Reach::Reachable : answered ? Reach::Refused : Reach::Silent;
}

} // namespace

bool IsDestinationReachable(const std::string& host) {
    return reach(host) == Reach::Reachable;
}

bool Reachability::reachable(const std::string& host, const Hearing& hearing) {
    if (silent_.contains(host))
        return false;
    const Reach found = reach(host, hearing);
    // Only silence is remembered, as it costs the whole wait. A refusal is probed again on the
    // next call, while a silent host is answered with false for as long as it stays in the set.
    if (found == Reach::Silent)
        silent_.insert(host);
    return found == Reach::Reachable;
}

std::optional<Address> reverseGeocode(const WebService& service, Position point,
                                      std::chrono::milliseconds limit, const Hearing& hearing) {
    const Answer answer = readAnswer(fetch(service, point, limit, hearing));
    if (!answer.fault.isEmpty())
        fail(service, answer.fault);
    // An answer without a status is let through, and ZERO_RESULTS is no failure: with no address
    // in it, it leads to the empty result below.
    if (!answer.status.isEmpty() && answer.status != "OK" && answer.status != "ZERO_RESULTS")
        fail(service, (answer.status + ' ' + answer.explanation).trimmed());
    if (answer.address.isEmpty())
        return std::nullopt;
    return splitAddress(answer.address.toStdString());
}

// The limit is read from patience() at each call.
std::optional<Address> reverseGeocode(const WebService& service, Position point, const Hearing& hearing) {
    return reverseGeocode(service, point, patience().geocoding, hearing);
}

// Builds a request as a real lookup would and drops it unsent, so an exception from building it
// comes up here, before any network traffic.
void requireGeocodingHost(const WebService& service) {
    requestFor(service, {});
}

} // namespace geo
