#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/desktop/message_window.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"
#include "platform/tables/paths.hpp"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPainter>
#include <QProcess>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>
#include <QUrl>

namespace forms {
namespace {

constexpr int repaintEveryMilliseconds = 80;

QPixmap signOf(Icon icon, qreal pixelRatio) {
    constexpr QRect disc(0, 0, 36, 36);
    QPixmap sign(disc.size() * pixelRatio);
    sign.setDevicePixelRatio(pixelRatio);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(icon == Icon::Stop ? 0xc0392b : icon == Icon::Exclamation ? 0xd9930d : 0x2f6fb5));
    painter.drawEllipse(disc);

    QFont font = painter.font();
    font.setPixelSize(24);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    constexpr const char* faces[] = {"", "i", "?", "!", "×"};
    painter.drawText(disc, Qt::AlignCenter, faces[static_cast<int>(icon)]);
    return sign;
}

void prepare(QMessageBox& box, const std::string& text, Icon icon, const std::string& title) {
    if (icon != Icon::None)
        box.setIconPixmap(signOf(icon, box.devicePixelRatio()));
    box.setWindowTitle(title.empty() ? QApplication::applicationName() : qt(title));
    box.setTextFormat(Qt::PlainText);
    box.setText(qt(text));
}

QString nameFilter(const FileChoice& choice) {
    QStringList patterns;
    for (const QString& extension : qt(choice.extensions).split(';', Qt::SkipEmptyParts))
        patterns << "*." + extension;
    patterns.removeDuplicates();
    return qt(choice.kind) + " (" + (patterns.isEmpty() ? "*" : patterns.join(' ')) + ")";
}

QString startingPoint(const std::string& proposed) {
    return proposed.empty() ? QDir::currentPath() : qt(tables::pathText(tables::resolvePath(proposed)));
}

std::string chosen(Desktop& desktop, QFileDialog& dialog) {
    if (desktop.runDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().front()).toStdString();
}

constexpr int answerWait = 5000; ///< milliseconds, for the desktop to say which program opens a file

} // namespace

char Desktop::tell(const std::string& text) {
    endLasting();
    message_->display(qt(text), MessageWindow::Stay::UntilKey);
    const char key = waitForKey();
    message_->hide();
    return key;
}

void Desktop::tellFor(const std::string& text, std::chrono::milliseconds time) {
    endLasting();
    message_->display(qt(text), MessageWindow::Stay::ForATime);
    waitForKey(time);
    message_->hide();
}

void Desktop::mention(const std::string& text) {
    if (!text.empty())
        endLasting();
    message_->display(qt(text), MessageWindow::Stay::InPassing);
    repaintNow();
}

void Desktop::progress(const std::string& text) {
    if (sinceRepaint_.elapsed() < repaintEveryMilliseconds)
        return;
    if (!text.empty())
        message_->display(qt(text), MessageWindow::Stay::InPassing);
    repaintNow();
}

void Desktop::repaintNow() {
    {
        const QScopedValueRollback working(busy_, true);
        QEventLoop loop;
        QTimer::singleShot(0, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    sinceRepaint_.restart();
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);
}

void Desktop::beginStoppable(const std::string& onStop) {
    stoppable_ = {waits_.size(), queue_.size()};
    onStop_ = qt(onStop);
    message_->keepPassing(true);
}

bool Desktop::stopAsked() {
    if (!stoppable_)
        return false;
    // The keys and clicks that came meanwhile, which are held back. Esc is taken out of the keys: once is
    // enough to stop, and a second must not answer what the work says when it ends.
    QCoreApplication::processEvents();
    const auto typed =
        queue_.begin() + static_cast<std::ptrdiff_t>(std::min(stoppable_->second, queue_.size()));
    const auto escapes = std::remove_if(typed, queue_.end(), [](const QueuedKey& queued) {
        return queued.key == QKeyCombination(Qt::Key_Escape);
    });
    const bool asked = escapes != queue_.end();
    queue_.erase(escapes, queue_.end());
    return asked;
}

void Desktop::endStoppable() {
    // An Esc that came after the last look must not answer what the work says when it ends either.
    static_cast<void>(stopAsked());
    // The keys typed meanwhile were typed before anything that the work says or opens at its end: they may
    // go on to the form that was there, but answer no message and reach no form that the work opens.
    for (auto typed =
             queue_.begin() + static_cast<std::ptrdiff_t>(std::min(stoppable_->second, queue_.size()));
         typed != queue_.end(); ++typed)
        typed->early = true;
    message_->keepPassing(false);
    stoppable_.reset();
    onStop_.clear();
    QTimer::singleShot(0, this, &Desktop::deliverQueuedKey);
}

void Desktop::status(const std::string& text) {
    statusBar()->showMessage(qt(text));
}

void Desktop::print(const std::string& line) {
    area_->setText(area_->text() + qt(line) + '\n');
}

void Desktop::clearPrinted() {
    area_->setText({});
}

bool openInDesktopProgram(const std::string& path) {
#ifndef Q_OS_WIN
    // The launcher starts in the background and fails there unseen when no program takes the kind, so ask
    // first which program would. A desktop without the question is left to the launcher.
    const QString kind = QMimeDatabase().mimeTypeForFile(qt(path), QMimeDatabase::MatchExtension).name();
    QProcess query;
    query.start("xdg-mime", {"query", "default", kind});
    if (query.waitForStarted() && (!query.waitForFinished(answerWait) || query.exitCode() != 0 ||
                                   query.readAllStandardOutput().trimmed().isEmpty()))
        return false;
#endif
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qt(path)));
}

bool Desktop::openDocument(const std::string& path) {
    return openInDesktop(path);
}

void Desktop::log(const std::string& failure) {
    if (onFailure)
        onFailure(failure);
}

int Desktop::runDialog(QDialog& dialog) {
    const int result = dialog.exec();
    activateWindow();
    return result;
}

void Desktop::alert(const std::string& text, Icon icon, const std::string& title) {
    endLasting();
    // Before the main window is on screen, the box belongs in the middle of the screen.
    QMessageBox box(isVisible() ? this : nullptr);
    prepare(box, text, icon, title);
    runDialog(box);
}

bool Desktop::confirm(const std::string& text, Icon icon, const std::string& title) {
    endLasting();
    QMessageBox box(this);
    prepare(box, text, icon, title);
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    return runDialog(box) == QMessageBox::Yes;
}

Desktop::Unsaved Desktop::askAboutUnsaved(const Form& form) {
    QMessageBox box(this);
    prepare(box, "Do you want to save your changes?", Icon::Question, form.windowTitle().toStdString());
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Yes);
    const int answer = runDialog(box);
    return answer == QMessageBox::Yes  ? Unsaved::Save
           : answer == QMessageBox::No ? Unsaved::Discard
                                       : Unsaved::Stay;
}

std::string Desktop::chooseFile(const FileChoice& choice) {
    QFileDialog dialog(this, qt(choice.title), startingPoint(choice.proposed), nameFilter(choice));
    dialog.setFileMode(choice.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!choice.mustExist) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(qt(choice.extensions).section(';', 0, 0));
    }
    if (!choice.prompt.empty())
        dialog.setLabelText(QFileDialog::FileName, qt(choice.prompt));
    if (!choice.button.empty())
        dialog.setLabelText(QFileDialog::Accept, qt(choice.button));
    return chosen(*this, dialog);
}

std::string Desktop::chooseFolder(const std::string& title, const std::string& proposed) {
    QFileDialog dialog(this, qt(title), startingPoint(proposed));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return chosen(*this, dialog);
}

} // namespace forms
