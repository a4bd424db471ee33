#include "shell/framework/menu_bar.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/qt_text.hpp"
#include "shell/framework/identity.hpp"

#include <QAbstractEventDispatcher>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

using forms::qt;

namespace shell {

MenuBar::MenuBar(forms::Desktop& desktop) : desktop_(desktop) {
    // Whatever has happened, the bars and buttons are right by the time the user can act again.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &MenuBar::updateDimming);
    desktop.menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
}

QAction* MenuBar::padNamed(const std::string& caption) const {
    const QList<QAction*> pads = desktop_.menuBar()->actions();
    const auto found = std::ranges::find(pads, qt(caption), &QAction::text);
    return found == pads.end() ? nullptr : *found;
}

void MenuBar::addPad(const Bar& pad, const std::string& before) {
    desktop_.menuBar()->insertAction(padNamed(before), makeMenu(pad, desktop_.menuBar()));
    updateDimming();
}

void MenuBar::refill(const Bar& pad) {
    QMenu* menu = padNamed(pad.caption)->menu();
    // One of the old bars may be the one that is running.
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    fill(menu, pad.bars);
}

QAction* MenuBar::makeMenu(const Bar& bar, QWidget* parent) {
    auto* menu = new QMenu(qt(bar.caption), parent);
    menu->menuAction()->setStatusTip(qt(bar.message));
    connect(menu, &QMenu::aboutToShow, this, &MenuBar::updateDimming);
    fill(menu, bar.bars);
    return menu->menuAction();
}

void MenuBar::fill(QMenu* menu, const Bars& bars) {
    for (const Bar& bar : bars) {
        if (bar.caption.empty())
            menu->addSeparator();
        else
            menu->addAction(bar.bars.empty() ? makeCommand(bar, menu) : makeMenu(bar, menu));
    }
}

QAction* MenuBar::makeCommand(const Bar& bar, QMenu* menu) {
    auto* action = new QAction(iconOf(bar.icon), qt(bar.caption), menu);
    action->setStatusTip(qt(bar.message));
    action->setShortcut(bar.key);
    connect(action, &QAction::triggered, this, [this, bar] { run(bar); });
    commands_.push_back({action, bar});
    return action;
}

QToolBar* MenuBar::addToolBar(const std::string& name, const std::vector<Glyph>& buttons) {
    QToolBar* toolBar = desktop_.addToolBar(qt(name));
    toolBar->setObjectName(qt(name));
    toolBar->setMovable(false);
    toolBar->setIconSize({glyphSize, glyphSize});
    toolBar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (const Glyph icon : buttons) {
        if (icon == Glyph::None)
            toolBar->addSeparator();
        else
            toolBar->addAction(std::ranges::find(commands_, icon, [](auto& command) {
                                   return command.declared.icon;
                               })->action);
    }
    return toolBar;
}

bool MenuBar::isEnabled(const Bar& bar) const {
    return bar.enabled ? bar.enabled() : !desktop_.hasModalForm();
}

void MenuBar::updateDimming() {
    std::erase_if(commands_, [](const Command& command) { return !command.action; });
    for (const Command& command : commands_)
        command.action->setEnabled(isEnabled(command.declared));
}

void MenuBar::run(const Bar& bar) {
    if (!isEnabled(bar))
        return;
    if (bar.action)
        desktop_.guarded(bar.action);
    else
        desktop_.alert("Feature not available.", forms::Icon::None, identity::caption);
}

} // namespace shell
