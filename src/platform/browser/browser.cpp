/*
 * Provides a widget that shows web pages through Qt WebEngine, created by createBrowser(). If a
 * log file is given, pages also get a JavaScript function appendToLog(), which reaches a PageLog
 * object over a web channel. The log is set up before the page is put into the view, and so before
 * anything is loaded.
 */
#include "platform/browser/browser.hpp"

#include "platform/browser/page_log.hpp"

#include <QFile>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QPointer>
#include <QQuickWindow>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>
#include <QtWebEngineQuick/qtwebenginequickglobal.h>

namespace browser {
namespace {

// The channel connects asynchronously. The promise lets a page call appendToLog() at once; the
// line is sent when the log object has arrived, and `done` is called with the reply.
constexpr auto logScript = R"js(
const pageLog = new Promise(ready => new QWebChannel(qt.webChannelTransport, it => ready(it.objects.log)));
function appendToLog(line, done) { pageLog.then(log => log.append(line, done)); }
)js";

class Page : public QWebEnginePage {
public:
    explicit Page(QWidget* view) : QWebEnginePage(view), view_(view) {
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, true);
        settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    }

    void offerLog(const QString& file) {
        auto* channel = new QWebChannel(this);
        channel->registerObject("log", new PageLog(file, channel));
        setWebChannel(channel);

        QFile client(":/qtwebchannel/qwebchannel.js");
        client.open(QIODevice::ReadOnly);
        QWebEngineScript script;
        // The client library has to precede the script, which uses its QWebChannel class. Running
        // at document creation, in the page's own world, makes the function available to the
        // page's scripts from the start.
        script.setSourceCode(client.readAll() + logScript);
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::MainWorld);
        scripts().insert(script);
    }

protected:
    void javaScriptAlert(const QUrl&, const QString& text) override {
        // exec() runs an event loop in which the view, and the box with it, may be destroyed. The
        // QPointer is then null and the delete does nothing.
        const QPointer box = new QMessageBox(QMessageBox::Information, view_->window()->windowTitle(), text,
                                             QMessageBox::Ok, view_);
        // Otherwise Qt might take text that looks like markup for rich text.
        box->setTextFormat(Qt::PlainText);
        box->exec();
        delete box;
    }

    /// The engine's messages quote the addresses of scripts, and with them the keys that those hold.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}

private:
    QWidget* view_;
};

class WebBrowser : public Browser {
public:
    explicit WebBrowser(const QString& logFile) : view_(new QWebEngineView(this)) {
        auto* page = new Page(view_);
        if (!logFile.isEmpty())
            page->offerLog(logFile);
        view_->setPage(page);
        view_->setContextMenuPolicy(Qt::NoContextMenu);

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        layout->addWidget(view_);
    }

    void navigate(const QUrl& page) override { view_->load(page); }

private:
    QWebEngineView* view_;
};

} // namespace

// C linkage keeps the exported name plain, so that it can be looked up in a loaded library. The
// widget is made without a parent, so it belongs to the caller.
extern "C" Q_DECL_EXPORT Browser* createBrowser(const QString& logFile) {
    // The engine wants a shared graphics context, which costs 60 MB if it is made at the program's start.
    // The windows that exist by now cannot share in one made this late, so pages are drawn in software.
    if (!QOpenGLContext::globalShareContext()) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineQuick::initialize();
    }
    return new WebBrowser(logFile);
}

} // namespace browser
