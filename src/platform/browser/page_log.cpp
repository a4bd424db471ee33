#include "platform/browser/page_log.hpp"

#include <QFile>

namespace browser {

PageLog::PageLog(QString file, QObject* parent) : QObject(parent), file_(std::move(file)) {}

QVariantMap PageLog::append(QString line) const {
    line.replace('\r', ' ').replace('\n', ' ');
    QFile log(file_);
    if (log.open(QIODevice::Append | QIODevice::ExistingOnly | QIODevice::Text)) {
        log.write(line.toUtf8() + '\n');
        log.flush();
    }
    return {{"number", static_cast<int>(log.error())}, {"description", log.errorString()}};
}

} // namespace browser
