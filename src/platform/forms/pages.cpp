#include "platform/forms/pages.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/layout.hpp"
#include "platform/forms/qt_text.hpp"

#include <QEvent>
#include <QLayout>
#include <QTabBar>

namespace forms {
namespace {

/// Keeps one kind of event from a widget, and lets it go on to the widget's parent.
class Bypass : public QObject {
public:
    Bypass(QWidget* widget, QEvent::Type type) : QObject(widget), type_(type) {
        widget->installEventFilter(this);
    }

private:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != type_)
            return false;
        event->ignore();
        return true;
    }

    QEvent::Type type_;
};

} // namespace

Pages::Pages(Form& form, std::vector<Page> pages) : form_(form), pages_(std::move(pages)) {
    setFocusPolicy(Qt::NoFocus);
    // The toolkit would turn the page without leaving the active box, and what was typed there would be lost.
    new Bypass(tabBar(), QEvent::Wheel);
    new Bypass(this, QEvent::KeyPress);
    Control& tabs = form.add(std::make_unique<Control>(tabBar()));
    for (const Page& page : pages_) {
        QWidget* body = page.body.build(form).widget;
        body->layout()->setContentsMargins(10, 8, 10, 8);
        // A page scrolls under its tabs.
        addTab(detail::scrolling(body), qt(page.caption));
    }

    connect(this, &QTabWidget::currentChanged, this, [this, &tabs](int index) {
        if (form_.isReleased())
            return;
        form_.desktop().guarded([&] {
            form_.focus(tabs);
            turned(index);
        });
    });
    for (const QKeyCombination key : {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown})
        form.onKey(key, [this] { turn(+1); });
    for (const QKeyCombination key : {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::Key_PageUp})
        form.onKey(key, [this] { turn(-1); });
}

void Pages::turn(int direction) {
    if (!form_.leave())
        return;
    setCurrentIndex((currentIndex() + direction + count()) % count());
    form_.advance();
}

void Pages::turned(int index) {
    const Page& before = pages_[std::exchange(shown_, index)];
    if (before.deactivated)
        before.deactivated();
    if (pages_[index].activated)
        pages_[index].activated();
    form_.refresh();
}

} // namespace forms
