#include "platform/reports/output/pdf_file.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/reports.hpp"
#include "platform/tables/text.hpp"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QScopeGuard>

#include <algorithm>
#include <numeric>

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

void expectFolderOf(const tables::Path& path) {
    std::error_code ignored;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ignored))
        throw Error("The folder " + tables::pathText(path.parent_path()) + " does not exist.");
}

} // namespace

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

int print(const Pages& pages, QPrinter& printer, const Progress& progress, const Away& away) {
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
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const std::string printerName = printer.printerName().toStdString();
    int before = 0;
    if (toFile) {
        expectFolderOf(printer.outputFileName().toStdString());
    } else {
        expectPrinter(printerName, away);
        before = newestJob(printerName, away);
    }
    if (!paintPages(pages, sequence, printer, progress) || printer.printerState() == QPrinter::Error) {
        if (toFile)
            throw Error("Cannot write " + printer.outputFileName().toStdString() + ".");
        throw Error("The printer " + printerName + " did not take the report.");
    }
    if (toFile)
        return 0;
    expectPrinted(printerName, away);
    const int job = newestJob(printerName, away);
    return job > before ? job : 0;
}

} // namespace reports
