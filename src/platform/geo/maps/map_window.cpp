/*
 * Opens a window in which a button shows a web map. Each press builds the page anew, writes it to
 * a file and sends the browser there; the browser comes from a library loaded at the first press
 * that gets that far. Exceptions on that path end in the caller's log and a message box, and the
 * window stays usable. showMap closes earlier windows of the same name first, and the reference it
 * returns holds only until the new window is deleted.
 */
#include "platform/geo/maps/map_window.hpp"

#include "platform/browser/browser.hpp"
#include "platform/geo/error.hpp"
#include "platform/tables/paths.hpp"
#include "platform/tables/text.hpp"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QFileInfo>
#include <QLibrary>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>
#include <QWindow>

#include <fstream>

namespace geo {
namespace {

constexpr QSize windowSize{475, 365};
constexpr QSize fixedMapSize{450, 300};
constexpr std::size_t descriptionWidth = 60;

QString absolutePath(std::string_view name) {
    return QFileInfo(tables::resolvePath(name)).absoluteFilePath();
}

/// A log that cannot be made does not keep the map from showing: the page reports it at the first click.
void emptyLog(const tables::Path& log) {
    // With an error code these calls report a failure instead of throwing it, and a stream that
    // cannot open stays silent too. The folder has to exist before the file can be made.
    std::error_code ignored;
    std::filesystem::create_directories(log.parent_path(), ignored);
    std::filesystem::remove(log, ignored);
    std::ofstream(log).close();
}

QUrl writePage(const std::string& text) {
    // The name is fixed, so each page replaces the one before it, but only at commit.
    QSaveFile file(absolutePath("MiHtml.htm"));
    if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray::fromStdString(text)) < 0 || !file.commit())
        throw Error("The map page MiHtml.htm cannot be written: " + file.errorString().toStdString());
    return QUrl::fromLocalFile(file.fileName());
}

browser::Browser* loadBrowser(const QString& log) {
    // The library stays loaded when `module` goes out of scope, as QLibrary unloads only on
    // request; the browser's code therefore outlives this function.
    QLibrary module(QCoreApplication::applicationDirPath() + '/' + browser::moduleName);
    const auto create = reinterpret_cast<browser::Create>(module.resolve(browser::createName));
    // resolve loads the library on demand, so null covers both a library that cannot be loaded and
    // one without the function.
    if (!create)
        throw Error("The web browser cannot be started: " + module.errorString().toStdString());
    return create(log);
}

// The control starts without a parent; the layout that it is added to gives it one, and with that
// an owner.
template <class Control>
Control* named(const char* name) {
    auto* control = new Control;
    control->setObjectName(name);
    return control;
}

} // namespace

MiForm::MiForm(const MapWindow& declaration)
    : page_(declaration.page), log_(declaration.log), oleIE_(named<QWidget>("oleIE")) {
    // The log is emptied once for each window, not for each press, so showing the page again keeps
    // the clicks logged so far.
    if (!page_.clickLog.empty())
        emptyLog(tables::resolvePath(page_.clickLog));

    auto* cboDescrip = named<QComboBox>("cboDescrip");
    cboDescrip->addItem(QString::fromStdString(tables::left(declaration.description, descriptionWidth)));
    // Keeps a long description from setting the width of the window.
    cboDescrip->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

    auto* cmdMostrar = named<QPushButton>("cmdMostrar");
    cmdMostrar->setText(QString::fromStdString(declaration.buttonCaption));
    cmdMostrar->setAutoDefault(true); // so that Enter presses it
    connect(cmdMostrar, &QPushButton::clicked, this, &MiForm::showPage);

    oleIE_->setBackgroundRole(QPalette::Base);
    oleIE_->setAutoFillBackground(true);
    (new QVBoxLayout(oleIE_))->setContentsMargins({});

    auto* row = new QHBoxLayout;
    row->addWidget(cboDescrip, 1);
    row->addWidget(cmdMostrar);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 13, 12);
    column->addLayout(row);
    column->addWidget(oleIE_, 1);
    if (!declaration.followsWindow) {
        oleIE_->setFixedSize(fixedMapSize);
        column->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    setWindowTitle(QString::fromStdString(declaration.caption));
    resize(windowSize);
    // Must follow the resize, since rect() supplies the half size: for 475 by 365 the corner goes
    // 237 pixels left of the screen's middle and 182 above it.
    move(screen()->availableGeometry().center() - rect().center());
    cmdMostrar->setFocus();
}

void MiForm::showPage() {
    try {
        // The page gets the pixel size that oleIE has at this moment. After a resize the map keeps
        // its old size until the next press.
        const QUrl page =
            writePage(mapPageText(page_, readServices().map, oleIE_->width(), oleIE_->height()));
        // If loading throws, browser_ stays null and the next press tries again.
        if (!browser_) {
            browser_ = loadBrowser(page_.clickLog.empty() ? QString() : absolutePath(page_.clickLog));
            oleIE_->layout()->addWidget(browser_);
        }
        browser_->navigate(page);
    } catch (const std::exception& error) {
        // An empty std::function throws when called, hence the test.
        if (log_)
            log_(error.what());
        QMessageBox::warning(this, windowTitle(), error.what());
    }
}

MiForm& showMap(const MapWindow& declaration) {
    constexpr auto name = "omiform";
    for (QWidget* earlier : QApplication::topLevelWidgets())
        if (earlier->objectName() == name)
            earlier->close();

    auto* window = new MiForm(declaration);
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // An open map does not keep the application running once its other windows are closed.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    // Covers a window still open when the application ends; if it was deleted earlier, the
    // connection went with it.
    QObject::connect(qApp, &QApplication::aboutToQuit, window, &QObject::deleteLater);
    // A modal form shuts out every window but those that it is known to have opened.
    if (const QWidget* modal = QApplication::activeModalWidget()) {
        // windowHandle() is null until the native window exists, and winId() creates it.
        window->winId();
        window->windowHandle()->setTransientParent(modal->windowHandle());
    }
    window->show();
    return *window;
}

} // namespace geo
