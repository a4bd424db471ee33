#pragma once

#include <QProcess>

#include <optional>

namespace end_to_end {

/// A running program that ends with this object, or with the test program should that be killed.
class Process {
public:
    /// Throws when it cannot be started.
    Process(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);
    ~Process();

    /// Nothing while it runs. Throws when it has crashed.
    std::optional<int> exitCode();

    /// What it has printed so far. Its complaints go to the test's own output.
    const QString& output();

    /// How often each of its threads has run, provided that all are asleep.
    std::optional<QStringList> slumber() const;

private:
    QProcess process_;
    QString output_;
};

} // namespace end_to_end
