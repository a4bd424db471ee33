/*
 * Serves HTTPS on loopback from a thread with its own event loop, and offers a second host that
 * leaves connection attempts hanging. Each request passes from the socket handler to respond(),
 * which logs it and picks the script, a geocoding answer or a 404, and then to send(). The test's
 * thread and the server's share the log and the geocoding function under one mutex. The
 * certificate is made once per process and announced through the environment before the server
 * starts.
 */
#include "support/geo/web_services.hpp"

#include <QCryptographicHash>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

namespace support {
namespace {

// A click reads the centre at the time of the event, so setCenter has to come before it. With the
// centre at 41.5, -83.25, a click 40 pixels right and 20 down reports 41.48, -83.21; rounding to
// six places removes floating-point noise.
constexpr auto mapScript = R"js(
var mapCalls = [], G_NORMAL_MAP = "street";
function GBrowserIsCompatible() { return true; }
function GUnload() {}
class GLatLng {
  constructor(lat, lng) { this.lat = () => lat; this.lng = () => lng; }
  toString() { return this.lat() + " " + this.lng(); }
}
class GLargeMapControl {}
class GMapTypeControl {}
class GOverviewMapControl {}
class GMarker { constructor(point) { this.point = point; } }
class GMap2 {
  constructor(area) { this.area = area; mapCalls.push(`map ${area.offsetWidth}x${area.offsetHeight}`); }
  addControl(control) { mapCalls.push(control.constructor.name); }
  addOverlay(marker) { mapCalls.push("marker " + marker.point); }
  setCenter(centre, zoom) { this.centre = centre; mapCalls.push(`centre ${centre} zoom ${zoom}`); }
  setMapType(type) { mapCalls.push(type); }
}
var GEvent = {
  addListener(map, name, listener) {
    const moved = (degrees, pixels) => Number((degrees + pixels / 1000).toFixed(6));
    map.area.addEventListener(name, event => listener(
        null, new GLatLng(moved(map.centre.lat(), -event.offsetY), moved(map.centre.lng(), event.offsetX))));
  }
};
)js";

/// A new key and its certificate for the loopback address.
class Identity {
public:
    Identity() {
        QProcess openssl;
        openssl.setWorkingDirectory(folder_.path());
        // The key comes out on standard output and is not stored in the folder, while the
        // certificate becomes a file because its path is handed on later. With -nodes the key is
        // unencrypted and loads without a passphrase.
        openssl.startCommand("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes "
                             "-keyout - -out certificate.pem -days 2 -subj /CN=loopback "
                             "-addext subjectAltName=IP:127.0.0.1");
        if (!openssl.waitForFinished() || openssl.exitCode() != 0)
            throw std::runtime_error("openssl made no certificate");
        tls_.setPrivateKey(QSslKey(openssl.readAllStandardOutput(), QSsl::Ec));
        tls_.setLocalCertificateChain(QSslCertificate::fromPath(certificateFile()));
        // Clients are not asked for a certificate of their own.
        tls_.setPeerVerifyMode(QSslSocket::VerifyNone);
    }

    const QSslConfiguration& tls() const { return tls_; }

    /// The web engine has a store of its own, and is told of the key by its hash.
    void trust() const {
        // The flag expects the base64 form of the SHA-256 hash of the public key in DER form, not
        // a hash of the whole certificate.
        const QByteArray publicKey = tls_.localCertificate().publicKey().toDer();
        qputenv("SSL_CERT_FILE", certificateFile().toLocal8Bit());
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
                "--ignore-certificate-errors-spki-list=" +
                    QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toBase64());
    }

private:
    QString certificateFile() const { return folder_.filePath("certificate.pem"); }

    // Deleted with its contents on destruction, so the object has to outlive every use of the
    // certificate's path.
    QTemporaryDir folder_;
    QSslConfiguration tls_;
};

/// One for the whole process, because the web engine reads its flags only once.
const Identity& identity() {
    static const Identity only;
    return only;
}

void send(QTcpSocket& socket, const HttpAnswer& answer) {
    // The socket stays open without a reply, so the client waits until its own time limit.
    if (answer.status == 0)
        return;
    const std::string location = answer.location.empty() ? "" : "\r\nLocation: " + answer.location;
    socket.write(QByteArray::fromStdString("HTTP/1.1 " + std::to_string(answer.status) + ' ' + answer.reason +
                                           location + "\r\nConnection: close\r\nContent-Length: " +
                                           std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body));
    // Closes only after the pending bytes have been written.
    socket.disconnectFromHost();
}

std::string response(const std::string& status, const std::string& rest) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<GeocodeResponse>\n <status>" + status +
           "</status>\n" + rest + "</GeocodeResponse>\n";
}

} // namespace

HttpAnswer addressAnswer(const std::string& address) {
    return {response("OK", " <result>\n  <type>street_address</type>\n  <formatted_address>" + address +
                               "</formatted_address>\n </result>\n")};
}

HttpAnswer statusAnswer(const std::string& status) {
    return {response(status, "")};
}

WebServices::WebServices() {
    identity().trust();
    // Set before the thread starts, so that no request can meet an empty geocode_.
    answer(statusAnswer("ZERO_RESULTS"));

    // The server and its sockets descend from this object, so they live in the server's thread and
    // are deleted with it when the thread finishes.
    auto* owner = new QObject;
    owner->moveToThread(&thread_);
    QObject::connect(&thread_, &QThread::finished, owner, &QObject::deleteLater);
    thread_.start();
    // Blocks until listen() has run, so port_ is set before the constructor returns and can then
    // be read without the lock.
    QMetaObject::invokeMethod(
        owner, [this, owner] { listen(owner); }, Qt::BlockingQueuedConnection);
}

WebServices::~WebServices() {
    // The handlers use this object, so the thread has to end before the members are destroyed.
    thread_.quit();
    thread_.wait();
}

void WebServices::listen(QObject* owner) {
    auto* server = new QSslServer(owner);
    server->setSslConfiguration(identity().tls());
    server->listen(QHostAddress::LocalHost);
    port_ = server->serverPort();
    QObject::connect(server, &QSslServer::pendingConnectionAvailable, server, [this, server] {
        QTcpSocket* socket = server->nextPendingConnection();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces. Peeking leaves them in the buffer until the blank
            // line that ends the header is there; then the second word of "GET /maps?v=2
            // HTTP/1.1", "/maps?v=2", is the target.
            if (socket->peek(socket->bytesAvailable()).contains("\r\n\r\n"))
                send(*socket, respond(socket->readAll().split(' ').value(1).toStdString()));
        });
    });
}

HttpAnswer WebServices::respond(const std::string& target) {
    // Held while geocode_ runs as well, so a function given to answerBy() must not call
    // requests(), answer() or answerBy() on this object: the mutex is not recursive and would
    // deadlock.
    const std::lock_guard lock(mutex_);
    requests_.push_back(target);
    const QUrl url(QString::fromStdString(target));
    if (url.path() == "/maps")
        return {mapScript};
    if (url.path() == "/maps/api/geocode/xml")
        return geocode_(QUrlQuery(url).queryItemValue("latlng").toStdString());
    return {.status = 404};
}

void WebServices::answer(const HttpAnswer& always) {
    answerBy([always](const std::string&) { return always; });
}

void WebServices::answerBy(std::function<HttpAnswer(const std::string&)> byPoint) {
    const std::lock_guard lock(mutex_);
    geocode_ = std::move(byPoint);
}

std::vector<std::string> WebServices::requests() const {
    const std::lock_guard lock(mutex_);
    return requests_;
}

geo::WebService WebServices::service() const {
    return {"127.0.0.1:" + std::to_string(port_), key};
}

std::string WebServices::settings() const {
    const std::string host = service().host;
    const std::string both = "host=" + host + "\nkey=" + key + '\n';
    return "[map]\n" + both + "[geocoding]\n" + both + "reachability_host=" + host + '\n';
}

SilentHost::SilentHost() : server_(new QTcpServer), filling_(new QTcpSocket) {
    // With no room for a connection that waits to be taken, the system drops the next ones unanswered.
    server_->setListenBacklogSize(0);
    server_->listen(QHostAddress::LocalHost);
    // Qt would otherwise take the filling connection out of the queue as soon as events are
    // processed, and make room again.
    server_->pauseAccepting();
    filling_->connectToHost(QHostAddress::LocalHost, server_->serverPort());
    // Gives the connection up to 100 ms to occupy the queue before a test makes its own attempt.
    filling_->waitForConnected(100);
}

SilentHost::~SilentHost() {
    delete filling_;
    delete server_;
}

std::string SilentHost::host() const {
    return "127.0.0.1:" + std::to_string(server_->serverPort());
}

// Listens again on the same port, so an address obtained from host() earlier stays valid. The
// backlog has to be changed between close() and listen(), as it takes effect only on listening.
// Connections are then taken and dropped at once, without any data being sent.
void SilentHost::answer() {
    const quint16 port = server_->serverPort();
    server_->close();
    server_->setListenBacklogSize(-1);
    server_->listen(QHostAddress::LocalHost, port);
    QObject::connect(server_, &QTcpServer::newConnection, server_, [this] {
        while (QTcpSocket* taken = server_->nextPendingConnection())
            taken->deleteLater();
    });
}

} // namespace support
