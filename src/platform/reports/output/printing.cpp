#include "platform/reports/output/pdf_file.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/reports.hpp"
#include "platform/tables/text.hpp"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QScopeGuard>

#include <algorithm>
#include <numeric>
#include <thread>

namespace reports {
namespace {

QPageLayout::Orientation orientationOf(const Pages& pages) {
    return pages.landscape() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

/// False when the device gives up.
bool paintPages(const Pages& pages, const std::vector<int>& sequence, QPagedPaintDevice& device,
                const Progress& progress) {
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    std::size_t done = 0;
    for (const int page : sequence) {
        if (done > 0 && !device.newPage())
            return false;
        pages.paint(page, painter, QRectF(0, 0, device.width(), device.height()));
        ++done;
        if (progress)
            progress(done);
    }
    return painter.end();
}

/// The pages in the order in which they leave the printer, with the copies that it cannot make itself.
std::vector<int> chosenPages(const Pages& pages, const QPrinter& printer) {
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const QPageRanges ranges =
        printer.printRange() == QPrinter::PageRange ? printer.pageRanges() : QPageRanges();
    std::vector<int> sequence;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = 0; page < pages.count(); ++page)
            if (ranges.isEmpty() || ranges.contains(page + 1))
                sequence.push_back(page);
    if (!printer.collateCopies())
        std::ranges::sort(sequence);
    if (printer.pageOrder() == QPrinter::LastPageFirst)
        std::ranges::reverse(sequence);
    return sequence;
}

void waitUntil(const std::function<bool()>& over) {
    while (!over())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void expectFolderOf(const tables::Path& path) {
    std::error_code ignored;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ignored))
        throw Error("The folder " + tables::pathText(path.parent_path()) + " does not exist.");
}

} // namespace

namespace {

/// Where the print prompt leaves the options that it gives the service as they stand: names and values, in
/// turn. The key is the toolkit's own, and not published: it holds for the toolkit of this build (6.4), and a
/// test sees that the prompt still leaves its options there.
constexpr auto serviceOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

} // namespace

std::vector<std::pair<std::string, std::string>> jobOptions(QPrinter& printer) {
    std::vector<std::pair<std::string, std::string>> options;
    const QPageLayout layout = printer.pageLayout();
    options.emplace_back("media", layout.pageSize().key().toStdString());
    if (const int copies = printer.copyCount(); copies > 1) {
        options.emplace_back("copies", std::to_string(copies));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    const bool portrait = layout.orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexAuto:
        options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    if (!portrait)
        options.emplace_back("landscape", "");
    options.emplace_back("print-color-mode",
                         printer.colorMode() == QPrinter::GrayScale ? "monochrome" : "color");
    const QStringList chosen = printer.printEngine()
                                   ? printer.printEngine()->property(serviceOptions).toStringList()
                                   : QStringList();
    for (qsizetype at = 0; at + 1 < chosen.size(); at += 2)
        options.emplace_back(chosen[at].toStdString(), chosen[at + 1].toStdString());
    return options;
}

void writePdf(const Pages& pages, std::string_view fileName, const Progress& progress) {
    if (tables::isBlank(fileName))
        throw Error("Enter the name of the PDF file to be created.");
    const tables::Path path = tables::resolvePath(fileName);
    expectFolderOf(path);

    PdfFile file(path);
    QPdfWriter writer(&file);
    writer.setTitle(pages.title);
    writer.setPageLayout({QPageSize(QPageSize::Letter), orientationOf(pages), {}});
    std::vector<int> all(pages.count());
    std::iota(all.begin(), all.end(), 0);
    if (!paintPages(pages, all, writer, progress))
        throw Error("Cannot write " + tables::pathText(path) + ".");
    file.putInPlace();
}

int print(const Pages& pages, QPrinter& printer, const Progress& progress, const Away& away,
          const Wait& wait) {
    const std::vector<int> sequence = chosenPages(pages, printer);
    if (sequence.empty())
        throw Error("The report ends on page " + std::to_string(pages.count()) + ", so nothing was printed.");

    const auto restore =
        qScopeGuard([&, fullPage = printer.fullPage(), orientation = printer.pageLayout().orientation()] {
            printer.setFullPage(fullPage);
            printer.setPageOrientation(orientation);
        });
    printer.setFullPage(true); // the pages bring their own margins
    printer.setPageOrientation(orientationOf(pages));
    printer.setDocName(pages.title);
    const std::string printerName = printer.printerName().toStdString();
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        expectFolderOf(printer.outputFileName().toStdString());
        if (!paintPages(pages, sequence, printer, progress) || printer.printerState() == QPrinter::Error)
            throw Error("Cannot write " + printer.outputFileName().toStdString() + ".");
        return 0;
    }

    if (!expectPrinter(printerName, away))
        return printStopped;
    // The printer's own engine would hand the job over itself, on this thread, and wait for the service
    // there: the pages are drawn into a document of their own, which a thread of its own hands over.
    PrintJob job{printerName, pages.title.toStdString(), {}, {}};
    {
        QBuffer document(&job.document);
        document.open(QIODevice::WriteOnly);
        QPdfWriter writer(&document);
        writer.setTitle(pages.title);
        writer.setResolution(printer.resolution());
        writer.setPageLayout({printer.pageLayout().pageSize(), orientationOf(pages), {}});
        if (!paintPages(pages, sequence, writer, progress))
            throw Error("The report could not be drawn for the printer " + printerName + ".");
    }
    job.options = jobOptions(printer);
    HandOver handOver(std::move(job));
    const auto over = [&] { return handOver.over(); };
    const bool waited = wait ? wait(over) : (waitUntil(over), true);
    if (!waited && handOver.abandon())
        return handOver.made() ? printMayStill : printStopped;
    return handOver.job();
}

} // namespace reports
