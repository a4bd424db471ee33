#include "platform/reports/output/print_queue.hpp"

#include "platform/reports/error.hpp"

#include <QThreadPool>
#include <QTimer>

#include <cups/cups.h>

#include <algorithm>
#include <atomic>
#include <memory>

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

std::string notAnswering() {
    return "the printing service does not answer (" + lastError() + ")";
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

struct HttpCloser {
    void operator()(http_t* http) const { httpClose(http); }
};

/// Where the service listens, as this thread knows it: another thread would read its own settings.
struct Server {
    std::string host = cupsServer();
    int port = ippPort();
    std::string user = cupsUser();
};

/// A look after a job gives up soon when the service is slow to answer.
std::unique_ptr<http_t, HttpCloser> quickConnection(const Server& server = {}) {
    constexpr int waitMs = 1000;
    http_t* http = httpConnect2(server.host.c_str(), server.port, nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                waitMs, nullptr);
    if (http)
        httpSetTimeout(http, waitMs / 1000.0, nullptr, nullptr);
    return std::unique_ptr<http_t, HttpCloser>(http);
}

Ipp existing(const std::string& printer) {
    const std::string queue = queueOf(printer);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted),
                  nullptr, wanted);
    const auto http = quickConnection();
    if (!http) {
        ippDelete(request);
        notPrinted(printer, notAnswering());
    }
    Ipp response(cupsDoRequest(http.get(), request, "/"));
    if (!response)
        notPrinted(printer, notAnswering());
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

std::string silentService() {
    // A service that is stopped may still take the connection: it must answer a question too.
    const auto http = quickConnection();
    const Ipp answer(http ? cupsDoRequest(http.get(), ippNewRequest(IPP_OP_CUPS_GET_DEFAULT), "/") : nullptr);
    return answer ? "" : notAnswering();
}

int newestJob(const std::string& printer) {
    const auto http = quickConnection();
    if (!http)
        return 0;
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http.get(), &jobs, queueOf(printer).c_str(), 1, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int at = 0; at < count; ++at)
        newest = std::max(newest, jobs[at].id);
    cupsFreeJobs(count, jobs);
    return newest;
}

namespace {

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
        return {};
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
    return lookAt({}, printer, job);
}

void followJob(QObject& context, const std::string& printer, int job,
               std::function<void(const std::string& failure)> failed, std::chrono::milliseconds time) {
    constexpr auto pace = std::chrono::milliseconds(500);
    auto* timer = new QTimer(&context);
    const auto until = std::chrono::steady_clock::now() + time;
    auto look = std::make_shared<std::shared_ptr<Look>>();
    QObject::connect(timer, &QTimer::timeout, timer, [=, server = Server(), failed = std::move(failed)] {
        std::shared_ptr<Look>& current = *look;
        if (current && !current->done.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() >= until)
                timer->deleteLater();
            return;
        }
        if (current) {
            const JobProgress progress = std::exchange(current, nullptr)->progress;
            if (progress.state == JobProgress::State::Failed) {
                timer->stop();
                timer->deleteLater();
                failed(progress.failure);
                return;
            }
            if (progress.state == JobProgress::State::Over || std::chrono::steady_clock::now() >= until) {
                timer->deleteLater();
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

void expectPrinter(const std::string& printer) {
    existing(printer);
}

void expectPrinted(const std::string& printer) {
    // Before anything else asks the service, which would replace its answer to the job.
    if (failed()) {
        const bool refused = cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS;
        std::string reason = lastError();
        // The service words a refusal its own way; the reason that the queue was given is the clerk's clue.
        if (refused)
            if (std::string own = text(*existing(printer), "printer-state-message"); !own.empty())
                reason = "the printer is not accepting jobs (" + own + ")";
        notPrinted(printer, reason);
    }
    const Ipp state = existing(printer);
    ipp_attribute_t* printerState = ippFindAttribute(state.get(), "printer-state", IPP_TAG_ENUM);
    if (printerState && ippGetInteger(printerState, 0) == IPP_PSTATE_STOPPED) {
        std::string reason = text(*state, "printer-state-message");
        if (reason.empty())
            reason = text(*state, "printer-state-reasons");
        notPrinted(printer, "the printer is stopped" + (reason.empty() ? "" : " (" + reason + ")") +
                                ", and the report waits in its queue until it is started again");
    }
}

} // namespace reports
