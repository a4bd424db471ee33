/*
 * Draws report pages as PDF, either into a file on disk or into memory for the print service. Both
 * ways go through `paintPages`, which takes page numbers counted from 0, and both lay the paper
 * out without margins. A file is put in place after the painting ended well. A print job is drawn
 * after the printer has answered, gets its options from `jobOptions`, and is then handed over
 * while `print` waits. Failures are thrown as `Error`, while a stopped print comes back as
 * `printStopped` or `printMayStill`.
 */
#include "platform/reports/output/pdf_file.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "platform/reports/reports.hpp"
#include "platform/tables/text.hpp"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <iterator>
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
    // `begin` opens the first page itself, so `newPage` is called between pages only; a call
    // before the first would leave a blank sheet.
    if (!painter.begin(&device))
        return false;
    std::size_t done = 0;
    for (const int page : sequence) {
        if (done > 0 && !device.newPage())
            return false;
        pages.paint(page, painter, QRectF(0, 0, device.width(), device.height()));
        ++done;
        // The caller hears how many pages are done, not which page it was: pages 4 and 5 report 1
        // and 2.
        if (progress)
            progress(done);
    }
    // The end of the document is written here, so a failure at this point counts like one on a
    // page.
    return painter.end();
}

/// The pages in the order in which they leave the printer, with the copies that it does not make itself.
std::vector<int> chosenPages(const Pages& pages, const PrintSettings& settings, int copies) {
    // Zero means no limit at either end. `to` is cut to the page count but `from` is not, so a
    // range that starts after the last page gives an empty sequence, which `print` relies on. With
    // 5 pages, 4 to 9 gives 3 and 4, counted from 0.
    const int from = settings.from > 0 ? settings.from : 1;
    const int to = settings.to > 0 ? std::min(settings.to, pages.count()) : pages.count();
    std::vector<int> sequence;
    for (int copy = 0; copy < copies; ++copy)
        for (int page = from; page <= to; ++page)
            sequence.push_back(page - 1);
    // Sorting brings the copies of each page together: two copies of three pages go from 0 1 2 0 1
    // 2 to 0 0 1 1 2 2.
    if (!settings.collate)
        std::ranges::sort(sequence);
    return sequence;
}

QPageLayout layoutOf(const Pages& pages, QPageSize::PageSizeId paper) {
    // The pages bring their own margins.
    return {QPageSize(paper), orientationOf(pages), {}};
}

// Blocks the calling thread and looks every 10 ms; `print` uses it when its caller brings no
// `wait`.
void waitUntil(const std::function<bool()>& over) {
    while (!over())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void expectFolderOf(const tables::Path& path) {
    // With the error code, a folder that cannot be looked at is reported like a missing one
    // instead of throwing a filesystem error. A bare file name has no parent and passes.
    std::error_code ignored;
    if (path.has_parent_path() && !std::filesystem::is_directory(path.parent_path(), ignored))
        throw Error("The folder " + tables::pathText(path.parent_path()) + " does not exist.");
}

} // namespace

JobOptions jobOptions(const PrintSettings& settings, bool landscape) {
    // What the program decides itself goes over what is saved: the document holds only the chosen pages,
    // drawn on the chosen paper and turned as the report needs.
    const auto decided = [&](const std::string& name) {
        // Saved "sides" and "print-color-mode" stay in the list, since the ones added below come
        // later and win. A saved paper goes only if the clerk chose another.
        return name == "copies" || name == "Collate" || name == "landscape" ||
               name == "orientation-requested" || name == "page-ranges" ||
               (settings.byClerk.paper && (name == "media" || name == "PageSize"));
    };
    JobOptions options;
    std::ranges::copy_if(settings.saved, std::back_inserter(options),
                         [&](const auto& option) { return !decided(option.first); });
    // The service takes the last of two options of one name: the clerk's choices come after the saved ones.
    const bool paperSaved = std::ranges::any_of(
        options, [](const auto& option) { return option.first == "media" || option.first == "PageSize"; });
    // A saved paper that survived the filter stands; otherwise the paper of the settings is named.
    if (!paperSaved)
        options.emplace_back("media", QPageSize(settings.paper).key().toStdString());
    options.emplace_back("copies", std::to_string(std::max(1, settings.copies)));
    options.emplace_back("Collate", settings.collate ? "True" : "False");
    switch (settings.sides) {
    case PrintSettings::Sides::One:
        options.emplace_back("sides", "one-sided");
        break;
    case PrintSettings::Sides::LongEdge:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case PrintSettings::Sides::ShortEdge:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    }
    // Saved options of both names were dropped above, so exactly one of the two is in the list.
    if (landscape)
        options.emplace_back("landscape", "");
    else
        options.emplace_back("orientation-requested", "3");
    options.emplace_back("print-color-mode", settings.grey ? "monochrome" : "color");
    return options;
}

void writePdf(const Pages& pages, std::string_view fileName, const Progress& progress) {
    if (tables::isBlank(fileName))
        throw Error("Enter the name of the PDF file to be created.");
    const tables::Path path = tables::resolvePath(fileName);
    expectFolderOf(path);

    PdfFile file(path);
    // The writer keeps a pointer to `file`, which therefore has to be declared first and outlive
    // it.
    QPdfWriter writer(&file);
    writer.setTitle(pages.title);
    writer.setPageLayout({QPageSize(QPageSize::Letter), orientationOf(pages), {}});
    std::vector<int> all(pages.count());
    std::iota(all.begin(), all.end(), 0);
    if (!paintPages(pages, all, writer, progress))
        throw Error("Cannot write " + tables::pathText(path) + ".");
    file.putInPlace();
}

int print(const Pages& pages, const PrintSettings& settings, const Progress& progress, const Away& away,
          const Wait& wait) {
    // One copy is enough to tell whether the range is empty, and the check comes before any file
    // or printer is touched.
    if (chosenPages(pages, settings, 1).empty())
        throw Error("The report ends on page " + std::to_string(pages.count()) + ", so nothing was printed.");
    if (settings.toFile) {
        if (tables::isBlank(settings.file))
            throw Error("Enter the name of the file to print to.");
        const tables::Path path = tables::resolvePath(settings.file);
        expectFolderOf(path);
        PdfFile file(path);
        QPdfWriter writer(&file);
        writer.setTitle(pages.title);
        writer.setPageLayout(layoutOf(pages, settings.paper));
        // No service multiplies a file, so the copies are drawn into it: two copies of three pages
        // make six pages.
        if (!paintPages(pages, chosenPages(pages, settings, std::max(1, settings.copies)), writer, progress))
            throw Error("Cannot write " + tables::pathText(path) + ".");
        file.putInPlace();
        return 0;
    }

    const std::string& printerName = settings.printer;
    // Asked before the drawing, so that a missing printer is reported without waiting for the
    // pages. False means that the user stopped the wait.
    if (!expectPrinter(printerName, away))
        return printStopped;
    // The pages are drawn into a document of their own, which a thread of its own hands over; the service
    // makes the copies.
    PrintJob job{printerName, pages.title.toStdString(), {}, {}};
    {
        // The buffer writes into `job.document`, so this block ends it and the writer before the
        // job is moved away.
        QBuffer document(&job.document);
        document.open(QIODevice::WriteOnly);
        QPdfWriter writer(&document);
        writer.setTitle(pages.title);
        writer.setPageLayout(layoutOf(pages, settings.paper));
        if (!paintPages(pages, chosenPages(pages, settings, 1), writer, progress))
            throw Error("The report could not be drawn for the printer " + printerName + ".");
    }
    job.options = jobOptions(settings, pages.landscape());
    HandOver handOver(std::move(job));
    const auto over = [&] { return handOver.over(); };
    // A `wait` that returns false was stopped early; without one, the comma expression waits to
    // the end and yields true.
    const bool waited = wait ? wait(over) : (waitUntil(over), true);
    // If the hand-over was over before it could be abandoned, its job number or its error counts
    // despite the stop.
    if (!waited && handOver.abandon())
        return handOver.made() ? printMayStill : printStopped;
    return handOver.job();
}

} // namespace reports
