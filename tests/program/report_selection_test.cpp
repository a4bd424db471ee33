/*
 * Drives the report selection forms as a clerk would and checks what comes out: the text of the
 * PDF, the attributes of the print job, or what the window says when printing fails. The printing
 * tests point the CUPS client at a service of the test's own, a socket that nobody serves, a
 * listener that stays silent, or a relay that goes silent at a chosen request. The helpers here
 * that redirect the client reset its server name in their destructors, so their scope decides how
 * long the trouble lasts. Timers look at the window from the event loop while a click is still
 * waiting.
 */
#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/reports/reports.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "support/documents/documents.hpp"
#include "support/documents/loopback.hpp"
#include "support/documents/print_service.hpp"
#include "support/office/office_test.hpp"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <cups/cups.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <thread>

using testing::AllOf;
using testing::ContainsRegex;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

class ReportSelectionTest : public support::OfficeTest {
protected:
    /// Presses Create File, and returns the text of the PDF.
    std::string printed(const std::string& file) {
        // The pages are joined with nothing between them, so that one pattern can check the order
        // of words across a page break.
        clerk.click("Create File");
        std::string text;
        for (const std::string& page : support::readPdf("pdffiles/" + file))
            text += page;
        return text;
    }
};

TEST_F(ReportSelectionTest, GuardrailRangesConditionAndOrderChooseTheRuns) {
    // The runs go in with routes a, b and c, the order first expected. Their lengths of 90, 10 and
    // 50 feet run otherwise, so that sorting by total feet has to give SHORT, LOWER, LONG.
    add("guard", {{"guard_no", "LONG"}, {"route_no", "a"}, {"endfeet", 90}, {"cond", "Good"}});
    add("guard", {{"guard_no", "SHORT"}, {"route_no", "b"}, {"endfeet", 10}});
    add("guard", {{"guard_no", "LOWER"}, {"route_no", "c"}, {"endfeet", 50}, {"cond", "good"}});
    // This run begins at foot 5 and has no end given, so its end lies before its beginning, and
    // the report leaves it out.
    add("guard", {{"guard_no", "BACKWARDS"}, {"begfeet", 5}});
    open("selguard");

    EXPECT_THAT(printed("GUARD.pdf"),
                AllOf(ContainsRegex("LONG.*SHORT.*LOWER"), Not(HasSubstr("BACKWARDS"))));
    clerk.fill("rpt_srt6", "Total Feet");
    EXPECT_THAT(printed("GUARD.pdf"), ContainsRegex("SHORT.*LOWER.*LONG"));
    // The comparison minds the case: "Good" takes LONG and passes over LOWER, whose condition is
    // "good".
    clerk.fill("condlst", "Good");
    EXPECT_THAT(printed("GUARD.pdf"), AllOf(HasSubstr("LONG"), Not(ContainsRegex("SHORT|LOWER"))));
    // A blank is a choice of its own here. It selects the runs that have no condition, rather than
    // lifting the limit.
    clerk.fill("condlst", " ");
    EXPECT_THAT(printed("GUARD.pdf"), AllOf(HasSubstr("SHORT"), Not(ContainsRegex("LONG|LOWER"))));
}

TEST_F(ReportSelectionTest, APickedRoadNameIncludesItsOwnRuns) {
    add("rdmast", {{"roadname", "Mill Road"}});
    // Ash Road sorts before Mill Road, so a lower bound alone would keep OTHER out. WANTED appears
    // only if the name brought back by the picker still matches the one stored with the run.
    add("guard", {{"guard_no", "WANTED"}, {"road_name", "Mill Road"}});
    add("guard", {{"guard_no", "OTHER"}, {"road_name", "Ash Road"}});
    open("selguard");
    clerk.clickBox("roadnameb6");
    clerk.press("F10");
    clerk.expectWindow("Select Road Section");
    clerk.press("Enter");
    EXPECT_THAT(printed("GUARD.pdf"), AllOf(HasSubstr("WANTED"), Not(HasSubstr("OTHER"))));
}

TEST_F(ReportSelectionTest, TheRoadReportFollowsItsTypeAndOrder) {
    add("town", {{"unit", "Z"}, {"tname", "Zoar"}});
    add("rdmast", {{"roadname", "Alder"}, {"twp", "Z"}, {"snroute", "2"}});
    // Birch comes second by name but first by snow route, 1 before 2, so each report type shows
    // its order by turning the two around. Having no township, Birch also comes ahead of the Zoar
    // group when sorted by township, and that group is headed by the town's name, not its unit Z.
    add("rdmast", {{"roadname", "Birch"}, {"snroute", "1"}, {"indate", tables::Date(2020, 5, 1)}});
    open("selrdmast");

    EXPECT_THAT(printed("RDMAST.pdf"), ContainsRegex("Alder.*Birch"));
    clerk.fill("rpt_type2", "Snow Routes Report");
    EXPECT_THAT(printed("RDMAST.pdf"), ContainsRegex("Birch.*Alder"));
    clerk.fill("rpt_type2", "Road Inspection Report");
    clerk.fill("rpt_srt2", "Township");
    EXPECT_THAT(printed("RDMAST.pdf"), ContainsRegex("by Township.*Birch.*Zoar.*Alder"));
    // Alder has no `indate`, and a blank date lies before any lower bound, so it drops out.
    clerk.fill("dateb2", "01012020");
    EXPECT_THAT(printed("RDMAST.pdf"), Not(HasSubstr("Alder")));
}

TEST_F(ReportSelectionTest, WithNoPrinterTheReportIsPrintedIntoItsOwnFile) {
    // A print service that nobody runs.
    cupsSetServer(std::filesystem::absolute("nobody.sock").c_str());
    // Without this reset, later tests on the same thread would go on asking the dead socket. As a
    // guard it also runs when an ASSERT leaves the test early.
    const auto restore = qScopeGuard([] { cupsSetServer(nullptr); });
    add("rdmast", {{"roadname", "Alder"}});
    open("selrdmast");
    clerk.click("Printer");
    const auto* hint = clerk.form().findChild<QLabel*>("note");
    ASSERT_NE(hint, nullptr) << "The prompt does not say why there is no printer";
    EXPECT_EQ(hint->text().toStdString(),
              "Since the printing service refuses the connection, the report can only be written to a file.");
    // For a report that goes into a file, this call returns the path of the file. Where a printer
    // takes the report, as in the next test, it returns an empty string.
    const std::string file = clerk.expectPrinterPrompt();
    const tables::Path wanted = std::filesystem::absolute("pdffiles/Rdmastc.pdf");
    EXPECT_EQ(file, wanted.string());
    EXPECT_EQ(clerk.message(),
              "The report was written to " + file + ", since the printing service refuses the connection");
    std::string text;
    for (const std::string& page : support::readPdf(wanted))
        text += page;
    EXPECT_THAT(text, HasSubstr("Alder"));

    // Printing again asks to overwrite nothing: the report goes to a file of its own. Pages that the report
    // does not have are refused in the prompt.
    clerk.click("Printer");
    clerk.expectWindow("Print");
    // The one road fills a single page, so page 2 does not exist. The prompt stays open after the
    // refusal, and the corrected range can be printed from it.
    clerk.fill("topage", "2");
    clerk.click("Print");
    clerk.expectMessage("The report has pages 1 to 1");
    clerk.fill("topage", "1");
    EXPECT_EQ(clerk.expectPrinterPrompt(), std::filesystem::absolute("pdffiles/Rdmastc-2.pdf").string());
    EXPECT_TRUE(std::filesystem::exists(wanted));
}

TEST_F(ReportSelectionTest, APrintThatFailsLateIsSaidWithoutTakingTheKeyboard) {
    support::PrintService service{folder.path() / "service"};
    if (!service.why().empty())
        GTEST_SKIP() << "No print service of the test's own: " << service.why();
    // A queue whose filter fails once it has taken the job, as a broken driver does.
    std::ifstream driver("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
    // The stream is a temporary, so the file is complete and closed when this statement ends,
    // before lpadmin reads it. /bin/false ignores its input and exits with a failure, so the
    // service accepts the job and fails it afterwards.
    std::ofstream(folder.path() / "failing.ppd") << std::string((std::istreambuf_iterator<char>(driver)), {})
                                                 << "*cupsFilter: \"application/pdf 0 /bin/false\"\n";
    service.admin("lpadmin",
                  {"-p", "pdfq", "-P", QString::fromStdString((folder.path() / "failing.ppd").string())});
    application.printSettings().printer = "pdfq";
    add("rdmast", {{"roadname", "Alder"}});
    open("selrdmast");
    clerk.click("Printer");
    EXPECT_EQ(clerk.expectPrinterPrompt(), "");
    // The hand-over itself succeeds, so the program first reports the job as sent. The failure can
    // only be learned from the service later.
    EXPECT_EQ(clerk.message(), "The report was sent to the printer pdfq");
    const std::string failure = "The report was not printed on pdfq: Filter failed.";
    // The clerk types on, and nothing but the message line hears of it, which keeps it through the keys.
    clerk.clickBox("routeb2");
    clerk.type("A");
    const auto lasting = [this] { return application.desktop().lastingText().toStdString(); };
    // The failure arrives at a moment that the test does not control, so it is awaited between the
    // two typed characters: A goes in before it and 1 after it.
    clerk.waitUntil([&] { return lasting() == failure; });
    clerk.type("1");
    clerk.press("Tab");
    EXPECT_EQ(clerk.interruption(), "");
    // Both characters are in the same field, which shows that the focus did not move when the
    // failure was announced.
    EXPECT_EQ(clerk.shown("routeb2"), "A1");
    EXPECT_EQ(lasting(), failure);
    EXPECT_THAT(support::readFile(shell::errorLogFile), HasSubstr(failure));
    // Until the next message.
    clerk.click("Printer");
    clerk.expectPrinterPrompt();
    EXPECT_EQ(clerk.message(), "The report was sent to the printer pdfq");
    EXPECT_EQ(lasting(), "");
}

/// A print service that takes the connection and never answers, as a hung one does: a socket on loopback
/// that listens, so that the system takes each connection, and reads nothing.
class SilentScheduler {
public:
    // The socket is a member, so it already listens when the body runs and the client is pointed
    // at it.
    SilentScheduler() { cupsSetServer(socket_.server().c_str()); }
    ~SilentScheduler() { cupsSetServer(nullptr); }
    // A copy would reset the server name when destroyed, while the first object still relied on
    // it.
    SilentScheduler(const SilentScheduler&) = delete;
    SilentScheduler& operator=(const SilentScheduler&) = delete;

    /// Whether anybody has connected since it began listening.
    bool asked() const {
        // With a timeout of 0 the poll returns at once. The connection is never accepted here, so
        // it stays pending, and once the answer is true it remains so.
        pollfd waiting{socket_.socket(), POLLIN, 0};
        return ::poll(&waiting, 1, 0) > 0;
    }

private:
    support::LoopbackSocket socket_;
};

/// While the window waits for the service, its event loop runs, and Esc leaves the wait.
class WhileWaiting {
public:
    // The timer writes through `this` and nothing cancels it, so the object must outlive the 500
    // ms. That holds when the click made after it waits longer than that, or until the Esc that
    // the timer itself sends. Half a second is well inside the 3 seconds after which the service
    // is given up.
    WhileWaiting(const forms::Desktop& desktop, bool esc) {
        QTimer::singleShot(std::chrono::milliseconds(500), [this, &desktop, esc] {
            message = desktop.messageWindow().text().toStdString();
            if (esc)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
    }
    // Empty means that the timer has not fired, as when the click came back without waiting.
    // Comparing it with the expected text then fails, as it should.
    std::optional<std::string> message; ///< as the wait showed it, once the timer fired in it
};

TEST_F(ReportSelectionTest, AServiceThatNeverAnswersLeavesTheWindowAnswering) {
    const SilentScheduler scheduler;
    add("rdmast", {{"roadname", "Alder"}});
    open("selrdmast");
    {
        // The block ends this watcher before the next one is made. Here the wait is cut short by
        // Esc and no prompt follows; the second click lets the time run out, and the prompt opens
        // with a file as its one way out.
        WhileWaiting esc(application.desktop(), true);
        clerk.click("Printer");
        EXPECT_EQ(esc.message, "Waiting for the printing service (Esc stops)");
        EXPECT_EQ(clerk.interruption(), "") << "Esc leaves the wait, and printing with it";
    }
    WhileWaiting wait(application.desktop(), false);
    clerk.click("Printer");
    EXPECT_EQ(wait.message, "Waiting for the printing service (Esc stops)");
    const auto* hint = clerk.form().findChild<QLabel*>("note");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text().toStdString(), "Since the printing service gives no answer within 3 seconds, the "
                                          "report can only be written to a file.");
    EXPECT_EQ(clerk.expectPrinterPrompt(), std::filesystem::absolute("pdffiles/Rdmastc.pdf").string());
    EXPECT_THAT(support::readPdf("pdffiles/Rdmastc.pdf").at(0), HasSubstr("Alder"));
}

TEST_F(ReportSelectionTest, AServiceThatStopsAnsweringWhileThePromptIsOpenLeavesTheWindowAnswering) {
    support::PrintService service{folder.path() / "service"};
    if (!service.why().empty())
        GTEST_SKIP() << "No print service of the test's own: " << service.why();
    // A second queue besides the service's pdfq gives the prompt another printer to change to.
    service.admin("lpadmin", {"-p", "spare", "-E", "-v", "cups-pdf:/", "-P",
                              "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
    add("rdmast", {{"roadname", "Alder"}});
    open("selrdmast");
    clerk.click("Printer");
    clerk.expectWindow("Print");
    // The service stops answering while the prompt is open.
    const SilentScheduler scheduler;
    // Another printer, and a file, are chosen among what the service said before: nothing asks it again.
    const auto enabled = [this](const char* box) {
        return clerk.form().findChild<QWidget*>(box)->isEnabled();
    };
    clerk.fill("printer", "A PDF file");
    // A file takes its name, and neither sides nor color.
    EXPECT_TRUE(enabled("printfile"));
    EXPECT_FALSE(enabled("colour"));
    clerk.fill("printer", "spare");
    EXPECT_FALSE(enabled("printfile"));
    clerk.fill("colour", "Gray");
    // This has to be checked before printing starts, since the answer stays true after the first
    // connection.
    EXPECT_FALSE(scheduler.asked()) << "The prompt asked the service itself";
    // Print asks, away from the window.
    WhileWaiting wait(application.desktop(), false);
    clerk.expectPrinterPrompt();
    EXPECT_EQ(wait.message, "Waiting for the printing service (Esc stops)");
    EXPECT_TRUE(scheduler.asked());
    // The service fell silent after a printer had been chosen, so the failure is told in a box.
    // When it is silent before the prompt opens, the prompt's note tells it instead.
    clerk.expectBox(
        "The report was not printed on spare: the printing service gives no answer within 3 seconds.", "OK");
}

/// What the service keeps of the options of its last job.
std::map<std::string, std::string> lastJob() {
    // Job numbers grow, so the highest one belongs to the latest job, whatever the order of the
    // list. If there are no jobs, or the request fails and gives -1, the loop does not run and 0
    // is looked up.
    cups_job_t* jobs = nullptr;
    // Jobs of all printers, all users and all states are asked for. The tests hold their jobs, so
    // a list of completed ones would miss them.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int last = 0;
    for (int at = 0; at < count; ++at)
        last = std::max(last, jobs[at].id);
    cupsFreeJobs(count, jobs);
    return support::jobAttributes(last);
}

TEST_F(ReportSelectionTest, ThePromptsChoicesReachTheJobAndPrintSetupKeepsThemForTheRun) {
    support::PrintService service{folder.path() / "service"};
    if (!service.why().empty())
        GTEST_SKIP() << "No print service of the test's own: " << service.why();
    // Held, so that the service keeps what each job was given.
    service.admin("lpadmin", {"-p", "pdfq", "-o", "job-hold-until-default=indefinite"});
    service.admin("lpadmin",
                  {"-p", "spare", "-E", "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd",
                   "-o", "job-hold-until-default=indefinite"});
    add("rdmast", {{"roadname", "Alder"}});
    add("rdmast", {{"roadname", "Birch"}});
    clerk.menu({"File", "Print Setup...."});
    clerk.expectWindow("Print Setup");
    clerk.fill("printer", "spare");
    clerk.fill("sides", "Two-sided, long edge");
    clerk.fill("colour", "Gray");
    clerk.fill("paper", "Legal (8.5 x 14 in)");
    clerk.click("OK");

    open("selrdmast");
    clerk.click("Printer");
    clerk.expectWindow("Print");
    EXPECT_EQ(clerk.shown("printer"), "spare");
    EXPECT_EQ(clerk.shown("colour"), "Gray");
    // Copies are set in the prompt alone, while the sides, the colour and the paper were set in
    // Print Setup. The job has to carry both.
    clerk.fill("copies", "2");
    clerk.expectPrinterPrompt();
    EXPECT_EQ(clerk.message(), "The report was sent to the printer spare");
    // The labels arrive as the keywords of the printing protocol: Gray as monochrome, and
    // "Two-sided, long edge" as two-sided-long-edge. An attribute that the service did not keep
    // reads as an empty string from this map and fails its check.
    std::map<std::string, std::string> job = lastJob();
    EXPECT_THAT(job["job-printer-uri"], EndsWith("/printers/spare"));
    EXPECT_EQ(job["print-color-mode"], "monochrome");
    EXPECT_EQ(job["sides"], "two-sided-long-edge");
    EXPECT_EQ(job["copies"], "2");
    EXPECT_EQ(job["media"], "Legal");

    // Copies are the report's own; the colour stays for the run until it is chosen again.
    clerk.click("Printer");
    clerk.expectWindow("Print");
    EXPECT_EQ(clerk.shown("copies"), "1");
    clerk.fill("colour", "Color");
    clerk.expectPrinterPrompt();
    job = lastJob();
    EXPECT_EQ(job["print-color-mode"], "color");
    // The service may leave out the number of copies when nobody asked for more than one, so a
    // missing attribute counts as 1.
    EXPECT_EQ(job.count("copies") ? job["copies"] : "1", "1");
}

TEST_F(ReportSelectionTest, AnInstanceChosenInThePromptBringsItsSavedOptionsUnderTheClerksOwn) {
    support::PrintService service{folder.path() / "service"};
    if (!service.why().empty())
        GTEST_SKIP() << "No print service of the test's own: " << service.why();
    // Instances are kept in the options file of the client's settings folder, which the print library reads
    // on the thread that asks for the printers.
    const std::filesystem::path client = folder.path() / "client";
    std::filesystem::create_directories(client);
    // The saved options are chosen to meet different fates. The report's own copies and
    // orientation replace `copies=3` and `landscape`, the clerk's gray replaces the colour, and
    // the sides, the paper and the priority reach the job as saved.
    std::ofstream(client / "lpoptions")
        << "Dest pdfq/draft copies=3 landscape media=A5 print-color-mode=color "
           "sides=two-sided-long-edge job-priority=10\n";
    // The environment belongs to the whole process, so the setting also reaches the thread that
    // asks for the printers. It must be in place before the first form does so.
    qputenv("CUPS_SERVERROOT", QByteArray::fromStdString(client.string()));
    const auto restore = qScopeGuard([] { qunsetenv("CUPS_SERVERROOT"); });
    // Held, so that the service keeps what the job was given.
    service.admin("lpadmin", {"-p", "pdfq", "-o", "job-hold-until-default=indefinite"});
    add("rdmast", {{"roadname", "Alder"}});
    // Gray is the clerk's own choice for the run; the paper and the sides are not.
    clerk.menu({"File", "Print Setup...."});
    clerk.expectWindow("Print Setup");
    EXPECT_EQ(clerk.shown("printer"), "pdfq");
    clerk.fill("colour", "Gray");
    clerk.click("OK");

    open("selrdmast");
    // Upright.
    clerk.fill("rpt_type2", "Detail");
    clerk.click("Printer");
    clerk.expectWindow("Print");
    // The instance's sides show as soon as it is chosen, and Enter at once prints what is shown.
    clerk.clickBox("printer");
    clerk.press("Down");
    // The rest of the test is about the instance, so it stops here if Down did not reach it.
    ASSERT_EQ(clerk.shown("printer"), "pdfq/draft");
    // Three sources meet in the prompt: the sides come from the instance, the gray from the
    // clerk's choice for the run, and the single copy from the report, not the 3 saved for the
    // instance.
    EXPECT_EQ(clerk.shown("sides"), "Two-sided, long edge");
    EXPECT_EQ(clerk.shown("colour"), "Gray");
    EXPECT_EQ(clerk.shown("copies"), "1");
    clerk.press("Enter");
    EXPECT_EQ(clerk.message(), "The report was sent to the printer pdfq/draft");
    std::map<std::string, std::string> job = lastJob();
    // An instance exists only in the client's settings. The service knows the queue alone, so the
    // job names pdfq without "/draft".
    EXPECT_THAT(job["job-printer-uri"], EndsWith("/printers/pdfq"));
    EXPECT_EQ(job["job-priority"], "10");
    EXPECT_EQ(job["sides"], "two-sided-long-edge");
    EXPECT_EQ(job["print-color-mode"], "monochrome");
    EXPECT_EQ(job["copies"], "1");
    // The saved word must be dropped altogether, not sent beside `orientation-requested`, which
    // would give the service two contradicting orientations.
    EXPECT_EQ(job.count("landscape"), 0);
    EXPECT_EQ(job["orientation-requested"], "portrait");
    EXPECT_EQ(job["media"], "A5") << "the paper saved for the instance, which the clerk did not choose";

    // The printer and back: the clerk's gray stays, and the queue's own sides come back.
    clerk.click("Printer");
    clerk.expectWindow("Print");
    clerk.fill("printer", "pdfq");
    // The sides brought by the instance leave with it. Had they been kept as a choice of the
    // clerk, the plain queue would now show two-sided.
    EXPECT_EQ(clerk.shown("sides"), "One-sided");
    clerk.fill("printer", "pdfq/draft");
    EXPECT_EQ(clerk.shown("colour"), "Gray");
    EXPECT_EQ(clerk.shown("sides"), "Two-sided, long edge");
    // A file takes its name as soon as it is chosen.
    clerk.clickBox("printer");
    // End moves to the last entry of the box, which is the file.
    clerk.press("End");
    EXPECT_TRUE(clerk.form().findChild<QWidget*>("printfile")->isEnabled());
    clerk.press("Escape");

    // Print Setup shows the instance's paper, which is none of the usual ones.
    clerk.menu({"File", "Print Setup...."});
    clerk.expectWindow("Print Setup");
    clerk.fill("printer", "pdfq/draft");
    EXPECT_EQ(clerk.shown("paper"), "A5");
    clerk.press("Escape");
}

/// Passes what is asked between the program and a print service, until the program asks it for `operation`,
/// as to make a job or to take its document: from then on that connection is taken and never answered, as by
/// a service that hangs at the hand-over.
class HangingAtTheHandOver {
public:
    HangingAtTheHandOver(const std::filesystem::path& service, ipp_op_t operation)
        : service_(service), operation_(operation) {
        // The pipe comes first because a throwing constructor gets no destructor call: at this
        // point the server name is unchanged and no thread runs. The thread starts last, when all
        // that it uses is ready.
        if (::pipe(stop_) != 0)
            throw std::runtime_error("No pipe to stop the relay with");
        cupsSetServer(listening_.server().c_str());
        relay_ = std::thread([this] { relay(); });
    }
    ~HangingAtTheHandOver() {
        // The order matters. The name is reset first, so that no new request is sent here. Closing
        // the writing end then wakes the relay, whose poll has no time limit, and makes it leave
        // its loop. The reading end is closed after the join, because the relay polls it until
        // then.
        cupsSetServer(nullptr);
        ::close(stop_[1]);
        relay_.join();
        ::close(stop_[0]);
    }
    HangingAtTheHandOver(const HangingAtTheHandOver&) = delete;
    HangingAtTheHandOver& operator=(const HangingAtTheHandOver&) = delete;

private:
    // One connection of the program and the matching one to the real service. The descriptors are
    // plain numbers that nothing closes by itself: `relay` closes both when either side ends, or
    // when it stops.
    struct Pair {
        int program;
        int service;
        std::string asked; ///< what the program sent so far
        // Once set, it stays set. The connection is kept open, but bytes from either side are read
        // and dropped.
        bool hung = false;
    };

    /// Whether a request among those sent asks for the operation: its body, after the head and a chunk's
    /// size, begins with the version and the operation.
    bool asksFor(const std::string& asked) const {
        // A connection can carry several requests one after another, so each blank line that ends
        // a head is tried, not just the first.
        for (std::size_t head = asked.find("\r\n\r\n"); head != std::string::npos;
             head = asked.find("\r\n\r\n", head + 1)) {
            std::size_t body = head + 4;
            // A body sent in chunks starts with its size in hex digits. For "1a4" and a line break
            // after the head, `line` is `body` + 3, the first character that is no hex digit is
            // found there too, and `body` moves on by 5 to the first byte of the message. A body
            // of known length has no such line and is taken where it stands.
            if (const std::size_t line = asked.find("\r\n", body);
                line != std::string::npos && line > body && line - body <= 8 &&
                asked.find_first_not_of("0123456789abcdefABCDEF", body) == line)
                body = line + 2;
            // A message begins with two bytes of version and two of operation, high byte first:
            // version 2.0 asking for Create-Job reads 2, 0, 0, 5. With fewer than four bytes there
            // the answer is no, and the next read tries again on the longer text.
            if (asked.size() >= body + 4 && asked[body + 2] == 0 && asked[body + 3] == operation_)
                return true;
        }
        return false;
    }

    // Runs on its own thread. The list of connections is local to it, so no lock is needed.
    void relay() {
        std::vector<Pair> pairs;
        for (;;) {
            // The positions carry meaning: 0 is the stop pipe, 1 the listening socket, and the
            // pair `at` has its program side at 2 + 2 * `at` and its service side one after. Pair
            // 1 is thus found at 4 and 5.
            std::vector<pollfd> waiting{{stop_[0], POLLIN, 0}, {listening_.socket(), POLLIN, 0}};
            for (const Pair& pair : pairs)
                for (const int socket : {pair.program, pair.service})
                    waiting.push_back({socket, POLLIN, 0});
            if (::poll(waiting.data(), waiting.size(), -1) < 0 || waiting[0].revents)
                break;
            // The pairs that go on are collected apart. Erasing from `pairs` during the loop would
            // shift the later ones away from their places in `waiting`.
            std::vector<Pair> open;
            for (std::size_t at = 0; at < pairs.size(); ++at) {
                Pair& pair = pairs[at];
                bool closed = false;
                // The program's side is read first, so a request that hangs the pair also holds
                // back what the service sent in the same round.
                for (const bool fromProgram : {true, false}) {
                    if (!(waiting[2 + 2 * at + (fromProgram ? 0 : 1)].revents & (POLLIN | POLLHUP | POLLERR)))
                        continue;
                    char bytes[65536];
                    const ssize_t got =
                        ::read(fromProgram ? pair.program : pair.service, bytes, sizeof bytes);
                    // 0 means that the side closed its connection, and a negative value that
                    // reading failed. Either ends the whole pair, but only after the other side
                    // was looked at too.
                    if (got <= 0) {
                        closed = true;
                        continue;
                    }
                    if (fromProgram) {
                        pair.asked.append(bytes, static_cast<std::size_t>(got));
                        // The test comes before the passing on, so the bytes that complete the
                        // operation's number are themselves withheld and the service never gets to
                        // carry it out.
                        pair.hung = pair.hung || asksFor(pair.asked);
                    }
                    if (!pair.hung)
                        static_cast<void>(::write(fromProgram ? pair.service : pair.program, bytes, got));
                }
                if (closed) {
                    ::close(pair.program);
                    ::close(pair.service);
                } else {
                    open.push_back(std::move(pair));
                }
            }
            pairs = std::move(open);
            // New connections are taken after the loop, because `waiting` has no entries for them
            // until the next round.
            if (waiting[1].revents & POLLIN) {
                const int program = ::accept4(listening_.socket(), nullptr, nullptr, SOCK_CLOEXEC);
                const int service = ::socket(AF_LOCAL, SOCK_STREAM | SOCK_CLOEXEC, 0);
                sockaddr_un address{};
                address.sun_family = AF_LOCAL;
                // The address starts out as zeros and the copy leaves the last byte alone, so the
                // path is terminated.
                std::strncpy(address.sun_path, service_.c_str(), sizeof address.sun_path - 1);
                ::connect(service, reinterpret_cast<sockaddr*>(&address), sizeof address);
                pairs.push_back({program, service, {}});
            }
        }
        // What is still open at the end, hung connections included, is closed here.
        for (const Pair& pair : pairs) {
            ::close(pair.program);
            ::close(pair.service);
        }
    }

    std::filesystem::path service_;
    ipp_op_t operation_;
    support::LoopbackSocket listening_;
    // The relay polls the first descriptor; closing the second is the signal to stop.
    int stop_[2] = {-1, -1};
    std::thread relay_;
};

/// Looks at the message line from the event loop until it says `text`, then presses Esc when asked to.
class OnceSaid {
public:
    // A fixed delay would not do, since the text appears only after the prompt has been confirmed.
    // The timer is a member, so its connection ends with the object and no late call can reach a
    // dead one.
    OnceSaid(const forms::Desktop& desktop, const std::string& text, bool esc) {
        QObject::connect(&look_, &QTimer::timeout, [this, &desktop, text, esc] {
            if (desktop.messageWindow().text().toStdString() != text)
                return;
            // Stopped before the key is sent, so that the text is acted on once even if handling
            // the key runs the event loop again.
            look_.stop();
            said = true;
            if (esc)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        look_.start(std::chrono::milliseconds(20));
    }
    bool said = false;

private:
    QTimer look_;
};

TEST_F(ReportSelectionTest, AServiceThatHangsAtTheHandOverLeavesTheWindowAnswering) {
    support::PrintService service{folder.path() / "service"};
    if (!service.why().empty())
        GTEST_SKIP() << "No print service of the test's own: " << service.why();
    application.printSettings().printer = "pdfq";
    add("rdmast", {{"roadname", "Alder"}});
    open("selrdmast");
    const std::string sending = "Sending the report to the printer pdfq (Esc stops)";
    // Once the service made the job, a cancel may come too late or fail.
    for (const auto& [operation, told] :
         {std::pair{IPP_OP_CREATE_JOB, "The report was not sent to the printer pdfq"},
          {IPP_OP_SEND_DOCUMENT, "The report was stopped, but it may still print on the printer pdfq"}}) {
        SCOPED_TRACE(told);
        const HangingAtTheHandOver hanging(folder.path() / "service/cups.sock", operation);
        // Listing the printers is passed on as usual, since only the chosen operation hangs. The
        // prompt therefore opens as with a healthy service.
        clerk.click("Printer");
        const OnceSaid esc(application.desktop(), sending, true);
        clerk.expectPrinterPrompt();
        EXPECT_TRUE(esc.said);
        EXPECT_EQ(clerk.interruption(), "") << "Esc leaves the wait, and printing with it";
        EXPECT_EQ(clerk.message(), told);
    }
    // The same hang without Esc: now the time limit ends the wait. It is 5 seconds for the
    // hand-over, against 3 for asking about the printers.
    const HangingAtTheHandOver hanging(folder.path() / "service/cups.sock", IPP_OP_CREATE_JOB);
    clerk.click("Printer");
    const OnceSaid wait(application.desktop(), sending, false);
    clerk.expectPrinterPrompt();
    EXPECT_TRUE(wait.said);
    clerk.expectBox(
        "The report was not printed on pdfq: the printing service gives no answer within 5 seconds.", "OK");
}

TEST_F(ReportSelectionTest, TheTableListGoesByModule) {
    // The first list leaves this table out because of `skipit`. Choosing the module goes by the
    // `guard` flag instead, so the two tables change places.
    add("filestat", {{"tablename", "zskipped"}, {"skipit", "Y"}, {"guard", "Y"}});
    add("filestat", {{"tablename", "zforeign"}});
    open("selfiles");
    EXPECT_THAT(printed("SELFILES.pdf"), AllOf(HasSubstr("zforeign"), Not(HasSubstr("zskipped"))));
    clerk.fill("selmod", "Guardrail");
    EXPECT_THAT(printed("SELFILES.pdf"), AllOf(HasSubstr("zskipped"), Not(HasSubstr("zforeign"))));
}

TEST_F(ReportSelectionTest, EscLeavesAsExitDoesAndAsksFirstWhenAChoiceWasChanged) {
    open("selrdmast");
    clerk.press("Esc");
    clerk.expectWindow("");

    open("selrdmast");
    clerk.fill("rpt_srt2", "Township");
    clerk.press("Esc");
    // Answering No has to keep both the form and the changed choice, so that a second Esc asks
    // again.
    clerk.expectBox("without keeping your changes", "No");
    EXPECT_EQ(clerk.shown("rpt_srt2"), "Township");
    clerk.press("Esc");
    clerk.expectBox("without keeping your changes", "Yes");
    clerk.expectWindow("");
}

TEST_F(ReportSelectionTest, TheGuardrailSelectionIsLeftOnlyByItsExitButton) {
    open("selguard");
    const std::string title = clerk.form().windowTitle().toStdString();
    clerk.press("Esc");
    clerk.expectWindow(title);
    clerk.press("Alt+X");
    clerk.expectWindow("");
}

TEST_F(ReportSelectionTest, OnALowScreenTheRangesScrollAndTheReportsChoicesStayInView) {
    open("selguard");
    // At this height the ranges do not fit, which forces them to scroll.
    clerk.run([this] { clerk.form().parentWidget()->resize(900, 420); });
    // From the first range to the last, and back to the first with the headings over it.
    clerk.tabThereAndBack(21, [this] {
        SCOPED_TRACE(clerk.activeSource());
        EXPECT_TRUE(clerk.seesWhole(clerk.activeSource()));
        EXPECT_THAT(clerk.cutBoxes("unitb6"), testing::IsEmpty());
        for (const char* choice : {"condlst", "rpt_srt6", "rpt_type6", "prtpic"})
            EXPECT_TRUE(clerk.seesWhole(choice)) << choice;
    });
    EXPECT_EQ(clerk.activeSource(), "unitb6");
    const QList<QGroupBox*> groups = clerk.form().findChildren<QGroupBox*>();
    const auto ranges = std::find_if(groups.begin(), groups.end(),
                                     [](const QGroupBox* group) { return group->title() == "Ranges"; });
    ASSERT_NE(ranges, groups.end());
    // The region is in the group's own coordinates, so 0 means that its upper edge, where the
    // title is drawn, is in view. Seeing the first box whole would not prove that.
    EXPECT_EQ((*ranges)->visibleRegion().boundingRect().top(), 0) << "the title of the ranges";
}

TEST_F(ReportSelectionTest, OnlyTheSpreadsheetClosesTheForm) {
    add("rdclass", {{"class", "LOCAL"}});
    open("selclass");
    clerk.press("Alt+S");
    clerk.expectWindow(clerk.form().windowTitle().toStdString());
    EXPECT_TRUE(application.desktop().hasModalForm());
    clerk.press("Esc");
    // The form has outlived the preview and outlives this PDF too, as the next click needs it.
    EXPECT_THAT(printed("WORKCODE.pdf"), HasSubstr("LOCAL"));

    clerk.click("PDF File to be Created");
    // The chooser is left without a name, so Create File has nothing to write to and asks for one.
    clerk.expectChooser("");
    clerk.click("Create File");
    clerk.expectBox("name of the PDF file");

    clerk.click("Create XLS File");
    clerk.expectBox("Rdclass.xls");
    clerk.expectWindow("");
    EXPECT_EQ(support::readWorkbook("pdffiles/Rdclass.xls").values.back().front(), "LOCAL");
}

TEST_F(ReportSelectionTest, ThePreviewsPageBoxHasAKeyThatNoMenuTakes) {
    open("selclass");
    clerk.press("Alt+S");
    clerk.expectWindow("Road Class Table File Listing");
    clerk.press("Alt+P");
    // The cast gives null if the focus is on anything but a spin box, as it would be had a menu
    // taken the key.
    EXPECT_TRUE(qobject_cast<QSpinBox*>(QApplication::focusWidget()));
    clerk.press("Esc");
}

TEST_F(ReportSelectionTest, TheFileMenuPreviewsATableWithoutDisturbingItsEdit) {
    add("town", {{"tname", "Ash"}});
    open("vttown");
    clerk.click("Add");
    // The letter is typed into a new record that is not saved yet. It must still be there after
    // the preview, so that Save stores N beside the blank unit of Ash.
    clerk.type("N");
    clerk.menu({"File", "Print..."});
    clerk.expectWindow("Print");
    clerk.click("Preview");
    clerk.expectWindow("Town");
    clerk.press("Esc");
    clerk.click("Save");
    EXPECT_THAT(column("town", "unit"), testing::ElementsAre("", "N"));
}

} // namespace
