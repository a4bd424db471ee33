/*
 * Starts a program through QProcess and watches it without a Qt event loop. For that reason the
 * queries call the waiting functions with a timeout of zero, which lets QProcess take in what has
 * happened since and returns at once.
 */
#include "end_to_end/process.hpp"

#include <QDir>
#include <QFile>

#include <sys/prctl.h>

#include <csignal>
#include <stdexcept>

namespace end_to_end {

Process::Process(const QString& program, const QStringList& arguments,
                 const QProcessEnvironment& environment) {
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Runs in the child before the program is loaded. The kernel then sends it SIGTERM when its
    // parent dies, even if no destructor ran.
    process_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process_.start(program, arguments);
    if (!process_.waitForStarted(-1))
        throw std::runtime_error(program.toStdString() + " cannot be started");
}

// Asked first, so that the X server removes its socket. QProcess kills what is left.
Process::~Process() {
    process_.terminate();
    // Waits for 30 seconds at most, the default of QProcess.
    process_.waitForFinished();
}

std::optional<int> Process::exitCode() {
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(0))
        return std::nullopt;
    if (process_.exitStatus() == QProcess::CrashExit)
        throw std::runtime_error(process_.program().toStdString() + " has crashed");
    return process_.exitCode();
}

const QString& Process::output() {
    // Without this the pipe would not be read. The text is added to what came before, so callers
    // see all output since the start.
    process_.waitForReadyRead(0);
    return output_ += QString::fromUtf8(process_.readAllStandardOutput());
}

std::optional<QStringList> Process::slumber() const {
    QStringList turns;
    const QDir threads(QString("/proc/%1/task").arg(process_.processId()));
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(threads.filePath(thread + "/status"));
        const QString status = file.open(QIODevice::ReadOnly) ? file.readAll() : "";
        // A thread that ended after the listing has no readable status; the empty text counts as
        // not asleep.
        if (!status.contains("State:\tS"))
            return std::nullopt;
        // Keeps the lines for voluntary and for forced switches. Two equal answers at different
        // times show that no thread ran in between.
        turns << status.split('\n').filter("ctxt_switches");
    }
    return turns;
}

} // namespace end_to_end
