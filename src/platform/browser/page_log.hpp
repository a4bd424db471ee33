#pragma once

#include <QObject>
#include <QVariantMap>

namespace browser {

/// All that a page can reach of the program: it appends lines to one file, which it never creates.
class PageLog : public QObject {
    Q_OBJECT

public:
    PageLog(QString file, QObject* parent);

    /// Answers with the `number` and `description` of the error; the number is 0 when there was none.
    Q_INVOKABLE QVariantMap append(QString line) const;

private:
    QString file_;
};

} // namespace browser
