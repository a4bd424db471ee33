#include "platform/reports/output/print_queue.hpp"

#include "platform/reports/error.hpp"

#include <cups/cups.h>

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

bool failed() {
    return cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
}

[[noreturn]] void notPrinted(const std::string& printer, std::string reason) {
    while (reason.ends_with('.'))
        reason.pop_back();
    throw Error("The report was not printed on " + printer + ": " + reason + ".");
}

std::string text(ipp_t& attributes, const char* name) {
    ipp_attribute_t* attribute = ippFindAttribute(&attributes, name, IPP_TAG_ZERO);
    const char* value = attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
    return value ? value : "";
}

/// The printer's state as the service has it. An instance ("queue/instance") is a set of options kept on
/// this computer: the service knows only its queue.
Ipp existing(const std::string& printer) {
    const std::string queue = printer.substr(0, printer.find('/'));
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                     queue.c_str());
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char* const wanted[] = {"printer-state", "printer-state-message", "printer-state-reasons"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", std::size(wanted),
                  nullptr, wanted);
    Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response)
        notPrinted(printer, "the printing service does not answer (" + lastError() + ")");
    if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
        notPrinted(printer, "the printer is no longer there");
    if (failed())
        notPrinted(printer, lastError());
    return response;
}

} // namespace

void expectPrinter(const std::string& printer) {
    existing(printer);
}

void expectPrinted(const std::string& printer) {
    // Before anything else asks the service, which would replace its answer to the job.
    if (failed())
        notPrinted(printer, lastError());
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
