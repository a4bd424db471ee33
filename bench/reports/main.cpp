// Reports to PDF: their speed against a bare writer, and the memory that photographs take.

#include "harness/guardrails.hpp"
#include "harness/timing.hpp"
#include "platform/reports/layout/typeface.hpp"
#include "platform/reports/reports.hpp"
#include "support/files/folder.hpp"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>

using namespace reports;

namespace bench {
namespace {

Pages query(const std::string& report, const tables::Path& table) {
    const Definition definition = loadDefinition(report);
    tables::Cursor selected =
        tables::Cursor(table).select({"UPPER(route_no) <= ?", {"ZZZZZZZ"}}, definition.order);
    return paginate(definition, {selected, tables::Variables()});
}

/// The same texts at the same places, in one font, with nothing read, measured or ruled.
void drawTexts(const Pages& pages) {
    constexpr int unitsPerPoint = 10;
    QPdfWriter writer("bare.pdf");
    writer.setResolution(72 * unitsPerPoint);
    writer.setPageLayout({QPageSize(QPageSize::Letter), QPageLayout::Landscape, {}});
    QPainter painter(&writer);
    painter.setFont(reportFont(8 * unitsPerPoint, false));
    for (const Drawing& page : pages.drawings) {
        if (&page != &pages.drawings.front())
            writer.newPage();
        for (const Drawing::Text& text : page.texts)
            painter.drawText(text.baseline * unitsPerPoint, text.text);
    }
}

void timeOneLineReport() {
    // The bare loop would lose much of its time to a heap that shrinks and grows again, and so flatter us.
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    writeGuardrails("runs.dbf", 10'000);
    const Pages pages = query("guard1l", "runs.dbf");
    require(pages.count() > 300, "every run is selected");
    compare("report_pdf", {[] { writePdf(query("guard1l", "runs.dbf"), "runs.pdf"); }},
            {[&] { drawTexts(pages); }});
}

void writePhotograph(const QString& file) {
    QImage image(4000, 3000, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x / 16, y / 12, (x / 8) ^ (y / 8)));
    require(image.save(file), "the photograph is written");
}

/// The peak is the whole program's, so this comes first.
void weighPhotographs() {
    constexpr int pageCount = 200;
    writePhotograph("photo.jpg");
    tables::createTable("pictured.dbf", guardrailFields());
    tables::Cursor runs("pictured.dbf");
    for (int run = 0; run < pageCount; ++run)
        runs.append({{"picfile", "photo.jpg"},
                     {"picfile2", "photo.jpg"},
                     {"picfile3", "photo.jpg"},
                     {"picfile4", "photo.jpg"}});

    const Pages pages = query("guardp", "pictured.dbf");
    writePdf(pages, "pictured.pdf");
    require(pages.count() >= pageCount && std::filesystem::file_size("pictured.pdf") > pageCount * 40'000,
            "every page has its photographs");
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "%d pages of 12-megapixel photographs: %ld MB of memory at most\n", pages.count(),
                 usage.ru_maxrss / 1024);
}

} // namespace
} // namespace bench

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const support::TemporaryFolder folder;
    bench::weighPhotographs();
    bench::timeOneLineReport();
}
