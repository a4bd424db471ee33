#include "platform/reports/fixture.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "support/documents/loopback.hpp"
#include "support/documents/print_service.hpp"
#include "support/files/folder.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <regex>
#include <thread>

namespace reports {
namespace {

using namespace testing;
namespace fs = std::filesystem;

/// The pages of a PDF file as the reader draws them, coarsely. The service's PDF writer puts the texts back
/// in other fonts, which readers cannot turn into text again, so the pages are compared by their looks.
std::vector<QImage> drawn(const fs::path& file, const std::string& name) {
    // Not through the documents' reader check: the service's writer leaves glyphs that readers warn about.
    QProcess reader;
    reader.start("pdftoppm",
                 {"-r", "72", "-gray", QString::fromStdString(file.string()), QString::fromStdString(name)});
    EXPECT_TRUE(reader.waitForFinished(30000));
    std::vector<QImage> pages;
    for (int page = 1; fs::exists(name + "-" + std::to_string(page) + ".pgm"); ++page)
        pages.emplace_back(QString::fromStdString(name + "-" + std::to_string(page) + ".pgm"));
    return pages;
}

/// The share of the pixels that differ clearly.
double difference(const QImage& one, const QImage& other) {
    if (one.size() != other.size())
        return 1;
    int differing = 0;
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            differing += std::abs(qGray(one.pixel(x, y)) - qGray(other.pixel(x, y))) > 96;
    return double(differing) / (one.width() * one.height());
}

class PrintQueue : public ReportTest {
protected:
    void SetUp() override {
        if (!service.why().empty())
            GTEST_SKIP() << "No print service of the test's own: " << service.why();
    }

    support::PrintService service{folder.path() / "service"};
    PrintSettings printer{.printer = "pdfq"};
};

TEST_F(PrintQueue, APrintedReportArrivesWithThePagesOfItsFile) {
    // Each page also has a block of its own place, which shows at any resolution.
    Pages pages = numberedPages(3);
    for (std::size_t page = 0; page < pages.drawings.size(); ++page)
        pages.drawings[page].fills.push_back({QRectF(72, 120 + 150.0 * page, 100, 60), 0x000000});
    print(pages, printer);
    writePdf(pages, "report.pdf");
    const fs::path printed = service.printed();
    ASSERT_FALSE(printed.empty()) << "Nothing arrived from the queue";
    EXPECT_THAT(support::outputOf("pdfinfo", {printed.string()}), HasSubstr("612 x 792 pts"));
    const std::vector<QImage> got = drawn(printed, "printed");
    const std::vector<QImage> wanted = drawn("report.pdf", "file");
    ASSERT_EQ(got.size(), 3);
    ASSERT_EQ(wanted.size(), 3);
    for (std::size_t page = 0; page < got.size(); ++page)
        EXPECT_LT(difference(got[page], wanted[page]), 0.001) << "page " << page + 1;
    // The pages differ from each other, so this does not pass by chance.
    EXPECT_GT(difference(got[0], got[1]), 0.02);
}

TEST_F(PrintQueue, ThePromptsPagesAndCopiesGoWithTheJob) {
    // The service makes the copies of the pages that were drawn.
    printer.copies = 2;
    printer.from = 2;
    printer.to = 3;
    print(numberedPages(3), printer);
    const fs::path printed = service.printed();
    ASSERT_FALSE(printed.empty()) << "Nothing arrived from the queue";
    const std::vector<QImage> got = drawn(printed, "printed");
    writePdf(numberedPages(3), "report.pdf");
    const std::vector<QImage> wanted = drawn("report.pdf", "file");
    ASSERT_EQ(got.size(), 4);
    for (const auto& [at, page] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 1}, {3, 2}})
        EXPECT_LT(difference(got[at], wanted[page]), 0.001) << "sheet " << at + 1;
}

TEST_F(PrintQueue, AnInstancePrintsOnItsQueueWithItsSavedOptionsUnderTheClerksChoices) {
    using namespace std::chrono_literals;
    // Instances are kept in the options file of the client's own settings folder, which the print library
    // reads once for each thread: the question for the printers runs on a thread of its own.
    const fs::path client = folder.path() / "client";
    fs::create_directories(client);
    std::ofstream(client / "lpoptions")
        << "Dest pdfq/draft job-priority=10 print-color-mode=color sides=two-sided-long-edge\n"
        << "Dest pdfq/turned copies=3 Collate=False landscape page-ranges=2 job-priority=20\n";
    qputenv("CUPS_SERVERROOT", QByteArray::fromStdString(client.string()));
    const auto restore = qScopeGuard([] { qunsetenv("CUPS_SERVERROOT"); });
    // Held, so that the service keeps what the job was given.
    service.admin("lpadmin", {"-p", "pdfq", "-o", "job-hold-until-default=indefinite"});
    const PrinterQuestion question(5s);
    while (!question.answered())
        std::this_thread::sleep_for(10ms);
    const Printers printers = question.printers();
    const auto draft = std::ranges::find(printers.destinations, "pdfq/draft", &Destination::name);
    ASSERT_NE(draft, printers.destinations.end());
    EXPECT_THAT(draft->options, Contains(std::pair<std::string, std::string>("job-priority", "10")));
    EXPECT_THAT(draft->options, Not(Contains(Key("printer-state"))))
        << "what describes the printer is no option";

    // What the program decides itself goes over what the instance saved: the copies shown, the pages that
    // the document holds, and the turn that the report needs.
    const struct {
        const char* instance;
        bool grey;
        const char* colour;
        const char* priority;
    } cases[] = {{"pdfq/draft", true, "monochrome", "10"},
                 {"pdfq/draft", false, "color", "10"},
                 {"pdfq/turned", false, "color", "20"}};
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.instance) + " " + each.colour);
        const auto instance = std::ranges::find(printers.destinations, each.instance, &Destination::name);
        ASSERT_NE(instance, printers.destinations.end());
        const PrintSettings chosen{.printer = instance->name, .saved = instance->options, .grey = each.grey};
        const int job = print(numberedPages(1), chosen);
        ASSERT_GT(job, 0);
        const std::map<std::string, std::string> kept = support::jobAttributes(job);
        EXPECT_THAT(kept.at("job-printer-uri"), EndsWith("/printers/pdfq"));
        EXPECT_EQ(kept.at("print-color-mode"), each.colour);
        EXPECT_EQ(kept.at("sides"), "one-sided");
        EXPECT_EQ(kept.at("job-priority"), each.priority);
        EXPECT_EQ(kept.at("copies"), "1");
        EXPECT_EQ(kept.at("orientation-requested"), "portrait");
        EXPECT_THAT(kept, AllOf(Not(Contains(Key("landscape"))), Not(Contains(Key("page-ranges")))));
    }
}

TEST_F(PrintQueue, AServiceThatStopsAnsweringAtTheHandOverHoldsUpNoWindow) {
    using namespace std::chrono_literals;
    // It answers about the printer, and stops as the last page is drawn: the hand-over's connection is taken,
    // and never answered.
    const Pages pages = numberedPages(2);
    const Progress stopAtTheEnd = [&](std::size_t done) {
        if (done == pages.drawings.size())
            service.pause(true);
    };
    const auto restore = qScopeGuard([&] { service.pause(false); });
    int ticks = 0;
    const Wait loop = [&](const std::function<bool()>& over) {
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
        tick.start(100ms);
        while (!over())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return true;
    };
    EXPECT_THAT(
        [&] { print(pages, printer, stopAtTheEnd, {}, loop); },
        ThrowsMessage<Error>("The report was not printed on pdfq: the printing service gives no answer "
                             "within 5 seconds."));
    EXPECT_GT(ticks, 0) << "the window's events waited for the service";

    // A wait that the clerk stops gives the hand-over up.
    service.pause(false);
    const Wait stopped = [](const std::function<bool()>&) { return false; };
    EXPECT_EQ(print(pages, printer, stopAtTheEnd, {}, stopped), printStopped);
}

TEST_F(PrintQueue, AReportThatThePrinterNeverTookIsNamedWithTheReason) {
    struct Case {
        const char* trouble;
        std::function<void()> make;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"refusing", [&] { service.admin("cupsreject", {"pdfq"}); }, "not accepting jobs"},
        {"refusing, with the queue's own reason",
         [&] {
             service.admin("cupsreject", {"-r", "Out of toner", "pdfq"});
         },
         "not accepting jobs (Out of toner)"},
        {"stopped",
         [&] {
             service.admin("cupsaccept", {"pdfq"});
             service.admin("cupsdisable", {"-r", "Paper jam", "pdfq"});
         },
         "stopped (Paper jam)"},
        {"removed",
         [&] {
             service.admin("lpadmin", {"-x", "pdfq"});
         },
         "no longer there"},
        {"a service that takes the connection and does not answer",
         [&] {
             service.pause(true);
             EXPECT_EQ(silentService(), "the printing service gives no answer within 1 second");
         },
         "gives no answer within 1 second"},
        {"no service",
         [&] {
             service.pause(false);
             service.stop();
         },
         "the printing service refuses the connection"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.trouble);
        each.make();
        EXPECT_THAT([&] { print(numberedPages(1), printer); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("not printed on pdfq"), HasSubstr(each.reason))));
    }
}

// What is found of a service that cannot be asked is what the clerk is told.
TEST(PrintService, ThatDoesNotAnswerIsToldWhatWasFound) {
    // Listening, so that the system takes the connection, but never read.
    const support::LoopbackSocket listening;
    const std::string silent = listening.server();
    // Bound and never listening: nobody takes a connection there.
    const support::LoopbackSocket closed(false);
    const std::string refusing = closed.server();
    const struct {
        std::string server;
        const char* found;
    } cases[] = {
        {silent, "the printing service gives no answer within 1 second"},
        {refusing, "the printing service refuses the connection"},
        {"printers.invalid", "the print server printers.invalid is not found"},
        {"/nonexistent/cups.sock", "the printing service refuses the connection"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.server);
        cupsSetServer(each.server.c_str());
        EXPECT_EQ(silentService(), each.found);
    }
    cupsSetServer(nullptr);
}

TEST_F(PrintQueue, AJobThatTheQueueLosesAfterTakingItIsReportedAndOneThatWaitsIsNot) {
    using namespace std::chrono_literals;
    // The queue's own driver with a filter that fails, as a broken driver does.
    std::ifstream driver("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    std::ofstream(folder.path() / "failing.ppd") << std::string((std::istreambuf_iterator<char>(driver)), {})
                                                 << "*cupsFilter: \"application/pdf 0 /bin/false\"\n";
    const struct {
        const char* trouble;
        std::vector<std::string> queue;
        std::chrono::milliseconds following;
        const char* failure;
    } cases[] = {
        {"none", {}, 30s, ""},
        {"failing filter",
         {"-P", (folder.path() / "failing.ppd").string()},
         30s,
         "The report was not printed on pdfq: Filter failed."},
        {"held", {"-o", "job-hold-until-default=indefinite"}, 2s, ""},
        // Stopped after it took the job, which waits until the queue is started again.
        {"held, on a queue that stops",
         {"-o", "job-hold-until-default=indefinite"},
         2s,
         "The printer pdfq is stopped; the report waits in its queue."},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.trouble);
        if (!one.queue.empty()) {
            QStringList arguments{"-p", "pdfq"};
            for (const std::string& each : one.queue)
                arguments << QString::fromStdString(each);
            service.admin("lpadmin", arguments);
        }
        const int job = print(numberedPages(1), printer);
        ASSERT_GT(job, 0);
        if (std::string_view(one.trouble).ends_with("stops"))
            service.admin("cupsdisable", {"pdfq"});
        std::string failure;
        QObject context;
        followJob(
            context, "pdfq", job, [&](const std::string& text) { failure += text; }, one.following);
        const auto until = std::chrono::steady_clock::now() + 40s;
        while (context.findChild<QTimer*>() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        EXPECT_EQ(context.findChild<QTimer*>(), nullptr) << "still following";
        EXPECT_EQ(failure, one.failure);
        EXPECT_EQ(jobProgress("pdfq", job).state, *one.trouble == 'h' ? JobProgress::State::Waiting
                                                  : *one.failure      ? JobProgress::State::Failed
                                                                      : JobProgress::State::Over);
    }
}

TEST_F(PrintQueue, FollowingAJobHoldsUpNoWindowWhileTheServiceDoesNotAnswer) {
    using namespace std::chrono_literals;
    service.admin("lpadmin", {"-p", "pdfq", "-o", "job-hold-until-default=indefinite"});
    const int job = print(numberedPages(1), printer);
    ASSERT_GT(job, 0);
    service.pause(true);
    bool failed = false;
    QObject context;
    followJob(
        context, "pdfq", job, [&](const std::string&) { failed = true; }, 3s);
    // Each look at a silent service waits a second for its answer; the window meanwhile keeps its pace.
    QTimer pace;
    auto last = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longest{};
    QObject::connect(&pace, &QTimer::timeout, [&] {
        const auto now = std::chrono::steady_clock::now();
        longest = std::max(longest, now - last);
        last = now;
    });
    pace.start(20ms);
    const auto until = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < until)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    service.pause(false);
    EXPECT_LT(longest, 400ms);
    EXPECT_FALSE(failed);
}

} // namespace
} // namespace reports
