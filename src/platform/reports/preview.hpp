#pragma once

#include "platform/reports/pages.hpp"

#include <QWidget>

#include <functional>

class QComboBox;
class QScrollArea;
class QSpinBox;
class QToolBar;

namespace reports {

/// Shows a report page by page; the owner gives it a window, for which it has the report's title.
///
/// Page Down and Page Up read on and back, Home and End go to the first and last page, the arrows scroll,
/// + and - zoom, Ctrl+P prints and Esc closes.
class Preview : public QWidget {
public:
    /// Called from the event loop, so neither may throw, and `close` must not delete the preview at once.
    struct Actions {
        std::function<void(const Pages&)> print;
        std::function<void()> close;
    };

    Preview(Pages pages, Actions actions, QWidget* parent = nullptr);

    /// The page on show, counted from 1.
    int page() const;
    QSize sizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Sheet;

    void addPageControls(QToolBar& bar);
    void addZoomControls(QToolBar& bar);
    QAction* command(const QString& text, const QList<QKeySequence>& keys, std::function<void()> run);
    /// Scrolls by a screen in `direction` (1 or -1), and turns the page at its end.
    void read(int direction);
    void zoom(int direction);
    double scale() const;
    void showPage();

    Pages pages_;
    QScrollArea* view_;
    Sheet* sheet_;
    QSpinBox* page_;
    QComboBox* zoom_;
};

} // namespace reports
