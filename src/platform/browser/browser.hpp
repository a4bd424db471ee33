#pragma once

#include <QWidget>

class QUrl;

// Merely linking the web engine more than triples the memory of the idle program. So this folder is a module
// of its own, which lies beside the program and is loaded for the first map; this header is all it shares.
namespace browser {

/// Shows a local page, which may load scripts from the web but cannot read other local files.
///
/// The page can call `appendToLog(line, done)`. That adds one line to the browser's log file, if the file
/// exists, and calls `done` with the `number` and `description` of the error, or with the number 0.
class Browser : public QWidget {
public:
    virtual void navigate(const QUrl& page) = 0;
};

/// Makes a browser that the caller owns. With an empty `logFile` the page has no `appendToLog`.
using Create = Browser* (*)(const QString& logFile);

inline constexpr auto moduleName = "plorvin_browser";
inline constexpr auto createName = "createBrowser";

} // namespace browser
