#include "platform/reports/output/print_queue.hpp"

#include "platform/reports/error.hpp"

#include <QThreadPool>
#include <QTimer>

#include <cups/cups.h>
#include <cups/pwg.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <optional>
#include <thread>

namespace reports {
namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

std::string lastError() {
    const char* text = cupsLastErrorString();
    return text && *text ? text : ippErrorString(cupsLastError());
}

bool failed() {
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

std::string notPrintedText(const std::string& printer, std::string reason) {
    while (reason.ends_with('.'))
        reason.pop_back();
    return "The report was not printed on " + printer + ": " + reason + ".";
}

[[noreturn]] void notPrinted(const std::string& printer, const std::string& reason) {
    throw Error(notPrintedText(printer, reason));
}

std::string text(ipp_t& attributes, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(&attributes, name, IPP_TAG_ZERO);
    const char* value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

/// The printer's state as the service has it. An instance ("queue/instance") is a set of options kept on
/// this computer: the service knows only its queue.
std::string queueOf(const std::string& printer) {
    return printer.substr(0, printer.find('/'));
}

/// The queue as a request names it. The service takes any host here: it serves the request itself.
std::string queueUri(const std::string& queue) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    return uri;
}

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

/// Where the service listens, as this thread knows it: another thread would read its own settings.
struct Server {
    std::string host = cupsServer();
    int port = ippPort();
    std::string user = cupsUser();
};

Server serverOfThisThread() {
    return Server();
}

constexpr std::chrono::milliseconds quickWait{1000};

std::string noAnswer(std::chrono::milliseconds wait) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(wait).count();
    return "the printing service gives no answer within " + std::to_string(std::max<long long>(1, seconds)) +
           (seconds > 1 ? " seconds" : " second");
}

struct SocketCloser {
    int socket;
    ~SocketCloser() { ::close(socket); }
};

/// Whether a connection to `address` is taken within `wait`; otherwise the system's reason, or 0 when the
/// time ran out.
int connectionError(const sockaddr* address, socklen_t length, int family, std::chrono::milliseconds wait) {
    const int socket = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (socket < 0)
        return errno;
    const SocketCloser closer{socket};
    // A local socket whose service takes no more connections refuses at once for now: it is tried again until
    // the time is up, as a slow host's connection would wait.
    const auto until = std::chrono::steady_clock::now() + wait;
    int refused = 0;
    for (;;) {
        refused = ::connect(socket, address, length) == 0 ? 0 : errno;
        if (refused != EAGAIN || std::chrono::steady_clock::now() >= until)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (refused == 0)
        return -1;
    if (refused == EAGAIN)
        return 0;
    if (refused != EINPROGRESS)
        return refused;
    pollfd waiting{socket, POLLOUT, 0};
    if (::poll(&waiting, 1, static_cast<int>(wait.count())) <= 0)
        return 0;
    int error = 0;
    socklen_t size = sizeof error;
    ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
    return error == 0 ? -1 : error;
}

/// Empty when the service takes a connection within `wait`; otherwise what was found: no answer within the
/// time, the connection refused, or no such host.
std::string unreachable(const Server& server, std::chrono::milliseconds wait) {
    int error = 0;
    if (server.host.starts_with('/')) {
        sockaddr_un address{};
        address.sun_family = AF_LOCAL;
        if (server.host.size() >= sizeof address.sun_path)
            return "the printing service's socket " + server.host + " has too long a name";
        std::memcpy(address.sun_path, server.host.c_str(), server.host.size() + 1);
        error = connectionError(reinterpret_cast<const sockaddr*>(&address), sizeof address, AF_LOCAL, wait);
    } else {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* found = nullptr;
        if (::getaddrinfo(server.host.c_str(), std::to_string(server.port).c_str(), &hints, &found) != 0)
            return "the print server " + server.host + " is not found";
        const std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);
        for (const addrinfo* each = found; each && error != -1; each = each->ai_next)
            error = connectionError(each->ai_addr, each->ai_addrlen, each->ai_family, wait);
    }
    if (error == -1)
        return "";
    if (error == 0 || error == ETIMEDOUT)
        return noAnswer(wait);
    if (error == ECONNREFUSED || error == ENOENT)
        return "the printing service refuses the connection";
    return "the printing service cannot be reached (" + std::string(std::strerror(error)) + ")";
}

/// A connection that gives up soon when the service is slow to answer.
std::unique_ptr<http_t, HttpCloser> quickConnection(const Server& server = serverOfThisThread(),
                                                    std::chrono::milliseconds wait = quickWait) {
    http_t* http = httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                static_cast<int>(wait.count()), nullptr);
    if (http)
        httpSetTimeout(http, wait.count() / 1000.0, nullptr, nullptr);
    return std::unique_ptr<http_t, HttpCloser>(http);
}

/// Why the service did not answer a request: what was found of the connection, or else no answer in time.
std::string silenceOf(const Server& server, std::chrono::milliseconds wait) {
    std::string why = unreachable(server, wait);
    return why.empty() ? noAnswer(wait) : why;
}

/// Empty when the service answers a question within `wait`. A service that is stopped may still take the
/// connection: it must answer too.
std::string silence(const Server& server, std::chrono::milliseconds wait) {
    if (std::string why = unreachable(server, wait); !why.empty())
        return why;
    const auto http = quickConnection(server, wait);
    const Ipp answer(http ? cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/") : nullptr);
    return answer ? "" : silenceOf(server, wait);
}

bool ask(const Away& away, const std::function<void()>& question) {
    if (away)
        return away(question);
    question();
    return true;
}

Ipp existing(const Server& server, const std::string& printer) {
    const std::string queue = queueOf(printer);
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).c_str());
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted),
                  nullptr, wanted);
    const auto http = quickConnection(server);
    if (!http) {
        ippDelete(request);
        notPrinted(printer, silenceOf(server, quickWait));
    }
    Ipp response(cupsDoRequest(http.get(), request, "/"));
    if (!response)
        notPrinted(printer, silenceOf(server, quickWait));
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        notPrinted(printer, "the printer is no longer there");
    if (failed())
        notPrinted(printer, lastError());
    return response;
}

/// The keywords of a multi-valued attribute, with commas between.
std::string keywords(ipp_t& attributes, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(&attributes, name, IPP_TAG_KEYWORD);
    std::string all;
    for (int at = 0; attribute && at < ippGetCount(attribute); ++at)
        if (const char* value = ippGetString(attribute, at, nullptr);
            value && std::string_view(value) != "none")
            all += (all.empty() ? "" : ", ") + std::string(value);
    return all;
}

} // namespace

QPageSize::PageSizeId paperNamed(const std::string& name) {
    const pwg_media_t* media = pwgMediaForPWG(name.c_str());
    if (!media)
        media = pwgMediaForPPD(name.c_str());
    if (!media)
        media = pwgMediaForLegacy(name.c_str());
    if (!media)
        return QPageSize::Custom;
    // In hundredths of a millimetre.
    return QPageSize::id(QSizeF(media->width / 100.0, media->length / 100.0), QPageSize::Millimeter,
                         QPageSize::FuzzyMatch);
}

std::string silentService() {
    return silence(serverOfThisThread(), quickWait);
}

namespace {

/// The library puts what the service says of a printer among a destination's options, beside those saved
/// for it: its state, its description, its supplies.
bool takenByAJob(std::string_view option) {
    return !option.starts_with("printer-") && !option.starts_with("marker-") && option != "device-uri" &&
           option != "auth-info-required";
}

Printers askForPrinters(const Server& server, std::chrono::milliseconds wait) {
    Printers found;
    found.silence = silence(server, wait);
    if (!found.silence.empty())
        return found;
    const auto http = quickConnection(server, wait);
    cups_dest_t* dests = nullptr;
    const int count = http ? cupsGetDests2(http.get(), &dests) : 0;
    for (int at = 0; at < count; ++at) {
        const cups_dest_t& dest = dests[at];
        Destination& each = found.destinations.emplace_back();
        each.name = dest.instance ? std::string(dest.name) + "/" + dest.instance : dest.name;
        each.isDefault = dest.is_default != 0;
        for (int option = 0; option < dest.num_options; ++option)
            if (takenByAJob(dest.options[option].name))
                each.options.emplace_back(dest.options[option].name, dest.options[option].value);
    }
    cupsFreeDests(count, dests);
    return found;
}

} // namespace

struct PrinterQuestion::Asked {
    std::atomic<bool> answered = false;
    Printers printers; ///< once `answered`
};

PrinterQuestion::PrinterQuestion(std::chrono::milliseconds time)
    : time_(time), asked_(std::make_shared<Asked>()) {
    // The thread holds what it learns for as long as it runs, even when nobody waits for it any more.
    std::thread([server = serverOfThisThread(), time, asked = asked_] {
        asked->printers = askForPrinters(server, time);
        asked->answered.store(true, std::memory_order_release);
    }).detach();
}

bool PrinterQuestion::answered() const {
    return asked_->answered.load(std::memory_order_acquire);
}

Printers PrinterQuestion::printers() const {
    if (answered())
        return asked_->printers;
    return {.silence = noAnswer(time_)};
}

namespace {

/// Whether the service holds the printer's queue stopped: a job that waits there prints only once somebody
/// starts it again.
bool queueStopped(http_t& http, const std::string& printer) {
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 queueUri(queueOf(printer)).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state");
    const Ipp response(cupsDoRequest(&http, request, "/"));
    ipp_attribute_t* state =
        response ? ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM) : nullptr;
    return state && ippGetInteger(state, 0) == IPP_PSTATE_STOPPED;
}

JobProgress lookAt(const Server& server, const std::string& printer, int job) {
    const auto http = quickConnection(server);
    if (!http)
        return {};
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 server.user.c_str());
    static const char* const wanted[] = {"job-state", "job-state-reasons", "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted),
                  nullptr, wanted);
    const Ipp response(cupsDoRequest(http.get(), request, "/"));
    ipp_attribute_t* state = response ? ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM) : nullptr;
    if (!state)
        return {};
    switch (ippGetInteger(state, 0)) {
    case IPP_JSTATE_STOPPED:
    case IPP_JSTATE_ABORTED: {
        std::string reason = text(*response, "job-printer-state-message");
        if (reason.empty())
            reason = keywords(*response, "job-state-reasons");
        if (reason.empty())
            reason = "the print service gave the report up";
        return {JobProgress::State::Failed, notPrintedText(printer, reason)};
    }
    case IPP_JSTATE_CANCELED:
    case IPP_JSTATE_COMPLETED:
        return {JobProgress::State::Over};
    default:
        return {.queueStopped = queueStopped(*http, printer)};
    }
}

/// One look that runs on a thread of the pool, so that a service that does not answer holds up no window.
/// The thread keeps the look alive for as long as it runs, even when nobody waits for it any more.
struct Look {
    std::atomic<bool> done = false;
    JobProgress progress; ///< once `done`
};

} // namespace

JobProgress jobProgress(const std::string& printer, int job) {
    return lookAt(serverOfThisThread(), printer, job);
}

void followJob(QObject& context, const std::string& printer, int job,
               std::function<void(const std::string& failure)> failed, std::chrono::milliseconds time) {
    constexpr auto pace = std::chrono::milliseconds(500);
    auto* timer = new QTimer(&context);
    const auto until = std::chrono::steady_clock::now() + time;
    auto look = std::make_shared<std::shared_ptr<Look>>();
    QObject::connect(
        timer, &QTimer::timeout, timer, [=, server = serverOfThisThread(), failed = std::move(failed)] {
            std::shared_ptr<Look>& current = *look;
            // A look under way ends soon, since its waits are short; the last one decides.
            if (current && !current->done.load(std::memory_order_acquire))
                return;
            if (current) {
                const JobProgress progress = std::exchange(current, nullptr)->progress;
                if (progress.state == JobProgress::State::Failed) {
                    timer->stop();
                    timer->deleteLater();
                    failed(progress.failure);
                    return;
                }
                if (progress.state == JobProgress::State::Over || std::chrono::steady_clock::now() >= until) {
                    timer->stop();
                    timer->deleteLater();
                    if (progress.state == JobProgress::State::Waiting && progress.queueStopped)
                        failed("The printer " + printer + " is stopped; the report waits in its queue.");
                    return;
                }
            }
            current = std::make_shared<Look>();
            QThreadPool::globalInstance()->start([server, printer, job, running = current] {
                running->progress = lookAt(server, printer, job);
                running->done.store(true, std::memory_order_release);
            });
        });
    timer->start(pace);
}

namespace {

/// Right after a job was handed to the service, on the thread that handed it over: throws `Error` when the
/// service refused it, or holds it for a stopped printer.
void expectPrinted(const Server& server, const std::string& printer) {
    // Before anything else asks the service, which would replace its answer to the job.
    if (failed()) {
        const bool refused = cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
        std::string reason = lastError();
        // The service words a refusal its own way; the reason that the queue was given is the clerk's clue.
        if (refused) {
            const Ipp state = existing(server, printer);
            if (std::string own = text(*state, "printer-state-message"); !own.empty())
                reason = "the printer is not accepting jobs (" + own + ")";
        }
        notPrinted(printer, reason);
    }
    const Ipp state = existing(server, printer);
    ipp_attribute_t* printerState = ippFindAttribute(state.get(), "printer-state", IPP_TAG_ENUM);
    if (printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED) {
        std::string reason = text(*state, "printer-state-message");
        if (reason.empty())
            reason = text(*state, "printer-state-reasons");
        notPrinted(printer, "the printer is stopped" + (reason.empty() ? "" : " (" + reason + ")") +
                                ", and the report waits in its queue until it is started again");
    }
}

enum class Handing { Under, Over, Abandoned };

/// Each wait of the hand-over's connection is looked at after this long, so that it can be abandoned soon.
constexpr std::chrono::milliseconds glance{250};

} // namespace

struct HandOver::Sent {
    PrintJob job;
    Server server = serverOfThisThread();
    std::chrono::milliseconds patience{};
    std::atomic<Handing> handing = Handing::Under;
    /// Of the hand-over's thread alone: how long the service has now kept it waiting, and whether that was
    /// too long.
    std::chrono::milliseconds waited{0};
    bool tooLong = false;
    std::atomic<int> number = 0; ///< the service's number for the job, once it made it
    bool whole = false;          ///< once the service took the whole document
    std::string failure;         ///< once over
};

namespace {

/// Whether the connection waits on: not once the hand-over was abandoned or the service kept it waiting too
/// long, without taking a part of the job or answering.
int waitsOn(http_t*, void* data) {
    auto& sent = *static_cast<HandOver::Sent*>(data);
    sent.waited += glance;
    if (sent.handing.load(std::memory_order_acquire) == Handing::Abandoned)
        return 0;
    sent.tooLong = sent.waited >= sent.patience;
    return sent.tooLong ? 0 : 1;
}

/// Why the hand-over over `http` failed, as the clerk is told it.
[[noreturn]] void handOverFailed(HandOver::Sent& sent, http_t& http) {
    const std::string& printer = sent.job.printer;
    if (sent.tooLong)
        notPrinted(printer, noAnswer(sent.patience));
    // A connection that broke leaves the service's status empty of any answer.
    if (httpError(&http) != 0) {
        const std::string why = unreachable(sent.server, quickWait);
        notPrinted(printer, why.empty() || why == noAnswer(quickWait)
                                ? "the printing service broke the connection (" +
                                      std::string(std::strerror(httpError(&http))) + ")"
                                : why);
    }
    expectPrinted(sent.server, printer);
    notPrinted(printer, lastError());
}

/// On the hand-over's thread: makes the job, sends the document and sees that the service holds it for a
/// printer that prints.
void submit(HandOver::Sent& sent) {
    const Server& server = sent.server;
    const std::string& printer = sent.job.printer;
    cupsSetUser(server.user.c_str());
    const std::unique_ptr<http_t, HttpCloser> http(
        httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                     static_cast<int>(sent.patience.count()), nullptr));
    if (!http) {
        const std::string why = unreachable(server, quickWait);
        notPrinted(printer, why.empty() || why == noAnswer(quickWait) ? noAnswer(sent.patience) : why);
    }
    httpSetTimeout(http.get(), std::chrono::duration<double>(glance).count(), waitsOn, &sent);
    // An instance is a set of options kept on this computer: the service knows only its queue.
    const std::string queue = queueOf(printer);
    if (sent.handing.load(std::memory_order_acquire) == Handing::Abandoned)
        return;
    // Asked for by hand: the library's own way to make a job looks the printer up again over a connection of
    // its own, which waits a minute for an answer.
    ipp_t* request = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, queueUri(queue).c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 server.user.c_str());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, sent.job.title.c_str());
    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : sent.job.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    for (const ipp_tag_t group : {IPP_TAG_OPERATION, IPP_TAG_JOB, IPP_TAG_SUBSCRIPTION})
        cupsEncodeOptions2(request, count, options, group);
    cupsFreeOptions(count, options);
    const Ipp made(cupsDoRequest(http.get(), request, ("/printers/" + queue).c_str()));
    ipp_attribute_t* given =
        made && !failed() ? ippFindAttribute(made.get(), "job-id", IPP_TAG_INTEGER) : nullptr;
    if (!given)
        handOverFailed(sent, *http);
    sent.number = ippGetInteger(given, 0);
    sent.waited = {};
    if (cupsStartDocument(http.get(), queue.c_str(), sent.number, sent.job.title.c_str(), CUPS_FORMAT_PDF,
                          1) != HTTP_STATUS_CONTINUE)
        handOverFailed(sent, *http);
    constexpr qsizetype part = 64 * 1024;
    const QByteArray& document = sent.job.document;
    for (qsizetype at = 0; at < document.size(); at += part) {
        if (cupsWriteRequestData(http.get(), document.constData() + at,
                                 static_cast<size_t>(std::min(part, document.size() - at))) !=
            HTTP_STATUS_CONTINUE)
            handOverFailed(sent, *http);
        sent.waited = {};
    }
    cupsFinishDocument(http.get(), queue.c_str());
    if (failed())
        handOverFailed(sent, *http);
    sent.whole = true;
    expectPrinted(server, printer);
}

void cancel(const Server& server, const std::string& printer, int job) {
    if (const auto http = quickConnection(server))
        cupsCancelJob2(http.get(), queueOf(printer).c_str(), job, 0);
}

} // namespace

HandOver::HandOver(PrintJob job, std::chrono::milliseconds patience) : sent_(std::make_shared<Sent>()) {
    sent_->job = std::move(job);
    sent_->patience = patience;
    // The thread holds the job for as long as it runs, even when nobody waits for it any more.
    std::thread([sent = sent_] {
        try {
            submit(*sent);
        } catch (const Error& error) {
            sent->failure = error.what();
        } catch (const std::exception& error) {
            sent->failure = notPrintedText(sent->job.printer, error.what());
        }
        Handing under = Handing::Under;
        const bool abandoned =
            !sent->handing.compare_exchange_strong(under, Handing::Over, std::memory_order_acq_rel);
        // A job that was made but not handed over whole would wait in the queue for the rest.
        if (sent->number > 0 && (abandoned || !sent->whole))
            cancel(sent->server, sent->job.printer, sent->number);
    }).detach();
}

bool HandOver::over() const {
    return sent_->handing.load(std::memory_order_acquire) == Handing::Over;
}

int HandOver::job() const {
    if (!sent_->failure.empty())
        throw Error(sent_->failure);
    return sent_->number;
}

bool HandOver::made() const {
    return sent_->number.load(std::memory_order_acquire) > 0;
}

bool HandOver::abandon() {
    Handing under = Handing::Under;
    return sent_->handing.compare_exchange_strong(under, Handing::Abandoned, std::memory_order_acq_rel);
}

bool expectPrinter(const std::string& printer, const Away& away) {
    return ask(away, [printer, server = serverOfThisThread()] { existing(server, printer); });
}

} // namespace reports
