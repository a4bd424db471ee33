#include "platform/reports/fixture.hpp"
#include "platform/reports/output/print_queue.hpp"
#include "support/files/folder.hpp"

#include <QCoreApplication>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <thread>

namespace reports {
namespace {

using namespace testing;
namespace fs = std::filesystem;

/// A print service of the test's own, on a socket in `folder`, with one queue `pdfq` that writes PDF files
/// into `folder`/out. The PDF backend reads its settings from one fixed file, so the service runs in a
/// mount namespace of its own, where that file is the test's.
class PrintService {
public:
    explicit PrintService(const fs::path& folder)
        : folder_(folder), socket_(folder / "cups.sock"), out_(folder / "out") {
        if (geteuid() != 0) {
            why_ = "the PDF backend runs only under a print service started as root";
            return;
        }
        for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log", "out"})
            fs::create_directories(folder / sub);
        // The filters run as another user: they read the spooled job through these folders, and write into
        // tmp.
        for (const fs::path& each : {folder.parent_path(), folder, out_, folder / "tmp"})
            fs::permissions(each, fs::perms::all, fs::perm_options::add);
        fs::permissions(folder / "tmp", fs::perms::sticky_bit, fs::perm_options::add);
        write("root/cupsd.conf",
              "Listen " + socket_.string() +
                  "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
                  "<Location />\nOrder allow,deny\nAllow localhost\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
        write("root/cups-files.conf",
              "ServerRoot " + (folder / "root").string() + "\nRequestRoot " + (folder / "spool").string() +
                  "\nCacheDir " + (folder / "cache").string() + "\nStateDir " + (folder / "state").string() +
                  "\nTempDir " + (folder / "tmp").string() + "\nErrorLog " +
                  (folder / "log/error_log").string() + "\nAccessLog " +
                  (folder / "log/access_log").string() + "\nPageLog " + (folder / "log/page_log").string() +
                  "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n" +
                  "SystemGroup root\nFileDevice No\n");
        write("root/cups-pdf.conf", "Out " + out_.string() + "\nAnonDirName " + out_.string() + "\nSpool " +
                                        (folder / "tmp").string() + "\nLog " + (folder / "log").string() +
                                        "\n");
        const std::string start = "mount --bind " + (folder / "root/cups-pdf.conf").string() +
                                  " /etc/cups/cups-pdf.conf && exec cupsd -f -c " +
                                  (folder / "root/cupsd.conf").string() + " -s " +
                                  (folder / "root/cups-files.conf").string();
        scheduler_.setProcessChannelMode(QProcess::MergedChannels);
        scheduler_.start("unshare", {"--mount", "sh", "-c", QString::fromStdString(start)});
        if (!scheduler_.waitForStarted(5000)) {
            why_ = "cupsd could not be started under unshare";
            return;
        }
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!fs::exists(socket_) && scheduler_.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < until)
            QThread::msleep(50);
        if (!fs::exists(socket_)) {
            why_ = "cupsd did not start: " + scheduler_.readAll().toStdString();
            return;
        }
        qputenv("CUPS_SERVER", QByteArray::fromStdString(socket_.string()));
        cupsSetServer(socket_.c_str());
        admin("lpadmin",
              {"-p", "pdfq", "-E", "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
    }

    ~PrintService() {
        stop();
        if (why_.empty()) {
            qunsetenv("CUPS_SERVER");
            cupsSetServer(nullptr);
        }
    }

    PrintService(const PrintService&) = delete;
    PrintService& operator=(const PrintService&) = delete;

    /// Empty when the service runs.
    const std::string& why() const { return why_; }

    void admin(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << program.toStdString();
        ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAll().toStdString();
    }

    void stop() {
        if (scheduler_.state() == QProcess::NotRunning)
            return;
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(10000))
            scheduler_.kill();
        scheduler_.waitForFinished(5000);
    }

    /// A service that still holds its socket but answers nothing, as a hung one does.
    void pause(bool paused) {
        ::kill(static_cast<pid_t>(scheduler_.processId()), paused ? SIGSTOP : SIGCONT);
    }

    /// The one PDF file that the queue wrote, once it is whole; empty after 60 seconds.
    fs::path printed() const {
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < until) {
            for (const auto& entry : fs::directory_iterator(out_))
                if (entry.path().extension() == ".pdf" && isWhole(entry.path()))
                    return entry.path();
            QThread::msleep(100);
        }
        return {};
    }

private:
    void write(const char* name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    static bool isWhole(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        return bytes.find("%%EOF") != std::string::npos;
    }

    fs::path folder_;
    fs::path socket_;
    fs::path out_;
    QProcess scheduler_;
    std::string why_;
};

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
        printer.setPrinterName("pdfq");
        ASSERT_EQ(printer.printerName(), "pdfq");
    }

    PrintService service{folder.path() / "service"};
    QPrinter printer{QPrinter::HighResolution};
};

TEST_F(PrintQueue, APrintedReportArrivesWithThePagesOfItsFile) {
    // Each page also has a block of its own place, which shows at any resolution.
    Pages pages = numberedPages(3);
    for (std::size_t page = 0; page < pages.drawings.size(); ++page)
        pages.drawings[page].fills.push_back({QRectF(72, 120 + 150.0 * page, 100, 60), 0x000000});
    printer.setPageSize(QPageSize(QPageSize::Letter));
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

TEST_F(PrintQueue, AnInstanceOfAQueuePrintsOnItsQueue) {
    // Instances are kept in the options file of the client's own settings folder, which the print library
    // looks up once for each thread: so the printing runs on a thread of its own.
    const fs::path settings = folder.path() / "client";
    fs::create_directories(settings);
    std::ofstream(settings / "lpoptions") << "Dest pdfq/draft\n";
    qputenv("CUPS_SERVERROOT", QByteArray::fromStdString(settings.string()));
    std::string chosen;
    std::string failure;
    std::thread([&] {
        QPrinter instance{QPrinter::HighResolution};
        instance.setPrinterName("pdfq/draft");
        chosen = instance.printerName().toStdString();
        try {
            print(numberedPages(1), instance);
        } catch (const Error& error) {
            failure = error.what();
        }
    }).join();
    qunsetenv("CUPS_SERVERROOT");
    ASSERT_EQ(chosen, "pdfq/draft");
    EXPECT_EQ(failure, "");
    EXPECT_FALSE(service.printed().empty()) << "Nothing arrived from the queue";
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
        {"no service", [&] { service.stop(); }, "does not answer"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.trouble);
        each.make();
        EXPECT_THAT([&] { print(numberedPages(1), printer); },
                    ThrowsMessage<Error>(AllOf(HasSubstr("not printed on pdfq"), HasSubstr(each.reason))));
    }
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
        EXPECT_EQ(jobProgress("pdfq", job).state, *one.failure          ? JobProgress::State::Failed
                                                  : *one.trouble == 'h' ? JobProgress::State::Waiting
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
