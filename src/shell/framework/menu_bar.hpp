#pragma once

#include "platform/forms/layout.hpp"
#include "shell/framework/icons.hpp"

#include <QAction>
#include <QPointer>

class QMenu;
class QToolBar;

namespace forms {
class Desktop;
}

namespace shell {

/// A pad of the menu bar, or a bar of a menu. One without a caption is a separator.
struct Bar {
    std::string caption;
    std::string message; ///< for the status bar
    forms::Action action;
    /// Dimmed unless this holds; without it, dimmed while a modal form is open.
    std::function<bool()> enabled;
    QKeySequence key;
    Glyph icon = Glyph::None;
    std::vector<Bar> bars; ///< of its own menu
};

using Bars = std::vector<Bar>;

/// The main window's menus and toolbars, made from their declarations and dimmed as those say.
class MenuBar : public QObject {
public:
    explicit MenuBar(forms::Desktop& desktop);

    /// Adds a pad before the one with the caption `before`, or else at the end.
    void addPad(const Bar& pad, const std::string& before = {});
    /// Gives the pad with this one's caption other bars.
    void refill(const Bar& pad);
    /// Buttons for the bars that have these icons; `None` separates.
    QToolBar* addToolBar(const std::string& name, const std::vector<Glyph>& buttons);

    void updateDimming();

private:
    struct Command {
        QPointer<QAction> action;
        Bar declared;
    };

    QAction* padNamed(const std::string& caption) const;
    QAction* makeMenu(const Bar& bar, QWidget* parent);
    QAction* makeCommand(const Bar& bar, QMenu* menu);
    void fill(QMenu* menu, const Bars& bars);
    bool isEnabled(const Bar& bar) const;
    void run(const Bar& bar);

    forms::Desktop& desktop_;
    std::vector<Command> commands_;
};

} // namespace shell
