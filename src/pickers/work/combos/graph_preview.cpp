/*
 * Shows a wizard's chart in a small modal window and, on a double click, in a maximised one above
 * it. Both windows use the wizard's desktop and workspace and draw from the same source.
 */
#include "pickers/work/combos/graph_preview.hpp"

#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"

#include <QEvent>

using namespace forms;

namespace pickers {
namespace {

constexpr QSize chartSize(560, 380);

class DoubleClick : public QObject {
public:
    // The widget becomes the parent, so Qt deletes the filter along with it and nobody else has
    // to.
    DoubleClick(QWidget* widget, Action action) : QObject(widget), action_(std::move(action)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        // Other events return false and so still reach the widget; a double click is used up here.
        if (event->type() != QEvent::MouseButtonDblClick)
            return false;
        action_();
        return true;
    }

private:
    Action action_;
};

Item fixedChart(const std::string& source, const Action& activate) {
    return {[=](Form& form) {
        Piece piece = picture(source, chartSize.width(), chartSize.height()).build(form);
        piece.widget->setFixedSize(chartSize);
        // The action runs through the desktop's `guarded`, since it is called from inside Qt's
        // event handling.
        new DoubleClick(piece.widget, [&form, activate] { form.desktop().guarded(activate); });
        return piece;
    }};
}

} // namespace

void graphpreview::show() const {
    Form window(wizard_.desktop(), wizard_.workspace(), "Graph Preview");
    // With no close box, the footer button is the way back to the wizard.
    window.traits = {.closeBox = false, .maximiseBox = false, .alwaysOnTop = true};
    window.setBody(fixedChart(source_, [this] { enlarge(); }));
    window.setFooter(buttons(button("&Return To Wizard", [&] { window.release(); })));
    wizard_.desktop().runModal(window);
}

void graphpreview::enlarge() const {
    Form window(wizard_.desktop(), wizard_.workspace(), "Graph");
    // It has to be on top as well, or the preview, itself always on top, could cover it. Escape
    // releases this window alone and leaves the preview open.
    window.traits = {.maximised = true, .alwaysOnTop = true};
    window.setBody(picture(source_, chartSize.width(), chartSize.height()));
    window.onKey(Qt::Key_Escape, [&] { window.release(); });
    wizard_.desktop().runModal(window);
}

} // namespace pickers
