/*
 * Starts a CUPS scheduler of the test's own, points this process and its children at it, and lets
 * a test print to a PDF queue and look at the results. The constructor does all the setting up
 * and, where the service cannot be had, leaves the reason in why instead of throwing, so a test
 * asks why first. After that a job's file comes from printed and its options from jobAttributes,
 * which talks to whatever server is set at the time.
 */
#pragma once

#include <QProcess>
#include <QThread>

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace support {

/// A print service of the test's own, on a socket in `folder`, with one queue `pdfq` that writes PDF files
/// into `folder`/out. The PDF backend reads its settings from one fixed file, so the service runs in a
/// mount namespace of its own, where that file is the test's.
class PrintService {
public:
    // The path is put as it stands into a shell command and into the settings files, so it must
    // hold no blanks.
    explicit PrintService(const std::filesystem::path& folder)
        : folder_(folder), socket_(folder / "cups.sock"), out_(folder / "out") {
        if (geteuid() != 0) {
            why_ = "the PDF backend runs only under a print service started as root";
            return;
        }
        for (const char* sub : {"root", "spool", "cache", "state", "tmp", "log", "out"})
            std::filesystem::create_directories(folder / sub);
        // The filters run as another user: they read the spooled job through these folders, and write into
        // tmp.
        for (const std::filesystem::path& each : {folder.parent_path(), folder, out_, folder / "tmp"})
            std::filesystem::permissions(each, std::filesystem::perms::all,
                                         std::filesystem::perm_options::add);
        // With the sticky bit, as on /tmp, users can write here but not remove each other's files.
        std::filesystem::permissions(folder / "tmp", std::filesystem::perms::sticky_bit,
                                     std::filesystem::perm_options::add);
        // The service listens on its own socket only, and the policy lets requests through without
        // a password.
        write("root/cupsd.conf",
              "Listen " + socket_.string() +
                  "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
                  "<Location />\nOrder allow,deny\nAllow localhost\n</Location>\n"
                  "<Policy default>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n");
        // What the service writes stays below folder; the filters and the data are those of the
        // installed CUPS.
        write("root/cups-files.conf",
              "ServerRoot " + (folder / "root").string() + "\nRequestRoot " + (folder / "spool").string() +
                  "\nCacheDir " + (folder / "cache").string() + "\nStateDir " + (folder / "state").string() +
                  "\nTempDir " + (folder / "tmp").string() + "\nErrorLog " +
                  (folder / "log/error_log").string() + "\nAccessLog " +
                  (folder / "log/access_log").string() + "\nPageLog " + (folder / "log/page_log").string() +
                  "\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\n" +
                  "SystemGroup root\nFileDevice No\n");
        // Both output folders are the same one, so the file lands in out whoever the job is said
        // to come from.
        write("root/cups-pdf.conf", "Out " + out_.string() + "\nAnonDirName " + out_.string() + "\nSpool " +
                                        (folder / "tmp").string() + "\nLog " + (folder / "log").string() +
                                        "\n");
        // exec puts cupsd in the place of the shell, and -f keeps it in the foreground, so the
        // process that QProcess knows is cupsd itself. The signals of stop and pause rely on that.
        // The mount must come first, as cupsd hands the backend the file system that it sees.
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
        // Started is not yet ready: the socket file shows that cupsd has got as far as listening.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!std::filesystem::exists(socket_) && scheduler_.state() == QProcess::Running &&
               std::chrono::steady_clock::now() < until)
            QThread::msleep(50);
        if (!std::filesystem::exists(socket_)) {
            why_ = "cupsd did not start: " + scheduler_.readAll().toStdString();
            return;
        }
        // The variable reaches programs started from here on, such as lpadmin; cupsSetServer sets
        // the server for library calls made on this thread.
        qputenv("CUPS_SERVER", QByteArray::fromStdString(socket_.string()));
        cupsSetServer(socket_.c_str());
        // Here -E opens the queue for jobs; put before -p it would ask for encryption instead.
        admin("lpadmin",
              {"-p", "pdfq", "-E", "-v", "cups-pdf:/", "-P", "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd"});
    }

    // The server is put back only if the constructor got as far as changing it, which an empty
    // why_ tells.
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

    // Returns nothing because ASSERT needs a void function. A failed assertion leaves only this
    // method, and the caller goes on.
    void admin(const QString& program, const QStringList& arguments) {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        ASSERT_TRUE(process.waitForFinished(10000)) << program.toStdString();
        ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAll().toStdString();
    }

    // Can be called again, since a service that has ended is left alone. A paused one does not act
    // on the request to terminate, so it takes the full 10 seconds and is then killed, which works
    // on a stopped process too.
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
    std::filesystem::path printed() const {
        using namespace std::chrono_literals;
        const auto until = std::chrono::steady_clock::now() + 60s;
        while (std::chrono::steady_clock::now() < until) {
            // A file without its end is passed over and looked at again 100 ms later.
            for (const auto& entry : std::filesystem::directory_iterator(out_))
                if (entry.path().extension() == ".pdf" && isWhole(entry.path()))
                    return entry.path();
            QThread::msleep(100);
        }
        return {};
    }

private:
    // The stream is closed at the end of the statement, so the text is on file before cupsd is
    // started.
    void write(const char* name, const std::string& text) const { std::ofstream(folder_ / name) << text; }

    // A PDF file ends with this mark, so a file still being written does not have it yet.
    static bool isWhole(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        return bytes.find("%%EOF") != std::string::npos;
    }

    std::filesystem::path folder_;
    std::filesystem::path socket_;
    std::filesystem::path out_;
    QProcess scheduler_;
    // Set at most once, by the constructor; the destructor reads it too.
    std::string why_;
};

/// What the service keeps of a job's options, as keywords or numbers in text.
inline std::map<std::string, std::string> jobAttributes(int job) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
    // cupsDoRequest frees the request in any case, so only the response is left to delete.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    std::map<std::string, std::string> found;
    // Without a response the map stays empty. The separators between groups have no name and are
    // skipped.
    for (ipp_attribute_t* each = response ? ippFirstAttribute(response) : nullptr; each;
         each = ippNextAttribute(response))
        if (const char* name = ippGetName(each)) {
            // A longer value is cut to 255 characters.
            char value[256];
            ippAttributeString(each, value, sizeof value);
            found[name] = value;
        }
    ippDelete(response);
    return found;
}

} // namespace support
