// The main menu and the Go menu, bar by bar.

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/desktop/form_area.hpp"
#include "platform/forms/form.hpp"
#include "shell/framework/app_application.hpp"
#include "shell/framework/commands/about_box.hpp"
#include "shell/framework/commands/documents.hpp"
#include "shell/framework/commands/editing.hpp"
#include "shell/framework/commands/error_log.hpp"
#include "shell/framework/commands/macros.hpp"
#include "shell/framework/commands/navigation.hpp"
#include "shell/framework/commands/options.hpp"
#include "shell/framework/identity.hpp"

namespace shell {
namespace {

// A missing caption is what marks a separator, so a Bar with nothing filled in is enough.
Bar separator() {
    return {};
}

/// The application has neither a help file nor user preferences; the bars that need them are always dimmed.
Bar unavailable(const std::string& caption, const std::string& message = {}, const QKeySequence& key = {}) {
    // The constant predicate is needed. With an empty `enabled` the bar would be dimmed under a
    // modal form but live the rest of the time.
    return {caption, message, {}, [] { return false; }, key};
}

// Serves pads and submenus alike. Action and `enabled` stay empty, so a menu follows the default
// rule for modal forms and leaves finer dimming to its bars.
Bar menu(const std::string& caption, const std::string& message, Bars bars) {
    return {.caption = caption, .message = message, .bars = std::move(bars)};
}

} // namespace

// Puts the pads in order: five fixed ones, the module's own, then Help. With the four that
// ownPads() returns, that makes ten, with Help last.
Bars app_application::zivir9_main() {
    Bars pads{filePad(), editPad(), toolsPad(), windowPad(), favoritesPad()};
    for (const OwnPad& own : ownPads()) {
        // `pad` refers into `pads` and would dangle once `pads` grew again. The inner loop appends
        // to `pad.bars` alone, and the next turn takes a new reference.
        Bar& pad = pads.emplace_back(Bar{own.caption});
        // These bars get no predicate, so they are dimmed while a modal form is open.
        for (const OwnBar& bar : own.bars)
            pad.bars.push_back({bar.caption, {}, runs(bar.program)});
    }
    pads.push_back(helpPad());
    return pads;
}

// The lambdas are stored in the bars and outlive this function. They therefore look up the active
// form when called, instead of holding the one that was active when the menu was built.
Bar app_application::filePad() {
    const auto form = [this] { return desktop_.activeForm(); };
    // With no active form, or one without a close box, Close is dimmed. A predicate replaces the
    // default rule, so Close stays available under a modal form if the active form has a close
    // box.
    const auto closable = [form] { return form() && form()->traits.closeBox; };
    // Tests for a modal form itself, because the default rule no longer applies once a bar has a
    // predicate. Save and Revert use form() without a null test and rely on this having held, as
    // Close relies on `closable`.
    const auto hasTable = [this, form] { return form() && form()->table() && !desktop_.hasModalForm(); };
    const std::string caption = identity::caption;
    return menu(
        "&File", "Creates, opens, saves, prints files or quits " + caption,
        {
            {"&New...", "Creates a document", runs(newDocument), {}, {}, Glyph::New},
            {"&Open...", "Opens a document", runs(openDocument), {}, {}, Glyph::Open},
            {"&Close", "Closes the active form", [form] { form()->requestClose(); }, closable,
             Qt::CTRL | Qt::Key_F4},
            separator(),
            {"&Save",
             "Saves the editing on the current form or formset",
             [form] { form()->saveEdits(); },
             hasTable,
             {},
             Glyph::Save},
            {"&Revert",
             "Reverts the editing on the current form or formset",
             [form] { form()->revertEdits(); },
             hasTable,
             {},
             Glyph::Revert},
            separator(),
            {"&Print...", "Prints current data", runs(printProgram), hasTable, {}, Glyph::Print},
            {"Print R&eports...", "Picks a report", runs(reportDialogProgram), {}, {}, Glyph::Reports},
            {"Print Se&tup....", {}, runs(printSetupProgram)},
            separator(),
            {"&Quick Start...", "Picks a form or report document to run", runs(quickStart)},
            unavailable("&User Login...", "Log in as a different User"),
            separator(),
            {"E&xit", "Exit " + caption, [this] { release(); }},
        });
}

Bar app_application::editPad() {
    // Builds a bar whose action and dimming turn on the same Edit command, so the two can't drift
    // apart. ActiveText is made anew in both lambdas, so they work on the text that is active at
    // that moment. Whether the bar is live under a modal form is up to allows(), as the default
    // rule is replaced.
    const auto standard = [this](const char* caption, const char* message, Edit command, const char* key,
                                 Glyph icon = Glyph::None) {
        const auto act = [this, command] { ActiveText(desktop_).edit(command); };
        const auto applies = [this, command] { return ActiveText(desktop_).allows(command); };
        return Bar{caption, message, act, applies, QKeySequence(key), icon};
    };
    // Find and Find Again need a text that can be searched, while Replace asks the separate
    // question whether it may also be changed.
    const auto inText = [this] { return search_->mayFind(); };
    const auto inWritableText = [this] { return search_->mayReplace(); };
    return menu(
        "&Edit", "Edits text or current selection",
        {
            standard("&Undo", "Undoes the last command or action", Edit::Undo, "Ctrl+Z"),
            standard("Re&do", "Repeats the last command or action", Edit::Redo, "Ctrl+R"),
            separator(),
            standard("Cu&t", "Removes the selection and places it onto the Clipboard", Edit::Cut, "Ctrl+X",
                     Glyph::Cut),
            standard("&Copy", "Copies the selection onto the Clipboard", Edit::Copy, "Ctrl+C", Glyph::Copy),
            standard("&Paste", "Pastes the contents of the Clipboard", Edit::Paste, "Ctrl+V", Glyph::Paste),
            standard("Cle&ar", "Removes the selection and does not place it onto the Clipboard", Edit::Clear,
                     ""),
            separator(),
            standard("Se&lect All", "Selects all text or items in the current window", Edit::SelectAll,
                     "Ctrl+A"),
            separator(),
            {"&Find...", "Searches for specified text", [this] { search_->find(); }, inText,
             Qt::CTRL | Qt::Key_F},
            {"Find A&gain", "Repeats the last search", [this] { search_->findAgain(); }, inText,
             Qt::CTRL | Qt::Key_G},
            {"R&eplace...", "Replaces specified text with different text", [this] { search_->replace(); },
             inWritableText, Qt::CTRL | Qt::Key_L},
        });
}

Bar app_application::toolsPad() {
    // Recording can't be started twice: the bar is dimmed while a recording runs. The modal test
    // is spelled out because this predicate replaces the default one.
    const auto mayRecord = [this] { return !macros_->isRecording() && !desktop_.hasModalForm(); };
    // The order matters: applyOptions() has to run after chooseOptions() has returned, or it would
    // work with the options from before the choice.
    const auto options = [this] {
        chooseOptions(call_);
        applyOptions();
    };
    return menu(
        "&Tools", {},
        {
            menu("&Macros...", "Creates, deletes, or revises a keyboard macro",
                 {
                     {"&Record a macro", {}, [this] { desktop_.typeKey(Macros::recordingKey); }, mayRecord},
                     {"&Clear macros", {}, [this] { macros_->clear(); }},
                     {"&Save macros as default", {}, [this] { macros_->saveAsDefault(); }},
                     {"Restore &default macros", {}, [this] { macros_->restoreDefault(); }},
                 }),
            menu("&Error Logs", {},
                 {
                     {"&Display Error Log", {}, runs(displayErrorLog)},
                     {"&Export Log", {}, runs(exportErrorLog)},
                     {"&Purge Log", {}, runs(purgeErrorLog)},
                 }),
            separator(),
            {"&Options...", {}, options},
            unavailable("&Change Password..."),
        });
}

Bar app_application::zivir9_go() {
    const auto mayGo = [this] { return mayNavigate(desktop_); };
    // `go` itself may capture by reference because it is used up before this function returns. The
    // bar it makes lives on, so the action captures `navigation` by value and `mayGo` is copied
    // into the bar. A reference to the argument would dangle, as for Locate, whose lambda is a
    // temporary.
    const auto go = [&, this](const char* caption, Glyph icon, const Navigation& navigation) {
        return Bar{caption, {}, [this, navigation] { navigate(call_, navigation); }, mayGo, {}, icon};
    };
    return menu("&Go", "Navigates the currently selected table, cursor, or view",
                {
                    go("&Top", Glyph::Top, goTop),
                    go("&Bottom", Glyph::Bottom, goBottom),
                    go("&Next", Glyph::Next, goNext),
                    go("&Previous", Glyph::Previous, goPrevious),
                    separator(),
                    go("&Go to...", Glyph::GoTo, goToRecord),
                    go("&Locate...", Glyph::Locate, [this](const Navigated& at) { locate(at, located_); }),
                    go("Sort &Ascending", Glyph::Ascending, sortAscending),
                    go("Sort &Descending", Glyph::Descending, sortDescending),
                    go("Set &Filter...", Glyph::Filter, setFilter),
                });
}

Bar app_application::windowPad() {
    // Capturing `area` by reference is sound after the return, because the capture refers to the
    // FormArea itself and not to this local name. The bars must not be used after that FormArea is
    // gone.
    forms::FormArea& area = desktop_.area();
    return menu(
        "&Window", {},
        {
            {"&Cascade", {}, [&area] { area.cascade(); }},
            {"&Arrange All", "Arranges windows as non-overlapping tiles", [&area] { area.arrangeAll(); }},
            {"C&ycle", {}, [&area] { area.cycle(); }, {}, Qt::CTRL | Qt::Key_F1},
        });
}

// Called for the first build and again after each change made through its own bars. The caption
// must stay the same between calls, since refill() finds the pad by it.
Bar app_application::favoritesPad() {
    // Wraps a change to the favorites so that the pad is rebuilt right after it. The change must
    // come first, because favoritesPad() reads the list anew. The call to favoritesPad() sits
    // inside the inner lambda and runs when the bar is chosen, so building the pad doesn't
    // recurse.
    const auto changing = [this](void (*change)(const Call&)) {
        return [this, change] {
            change(call_);
            menus_.refill(favoritesPad());
        };
    };
    Bars bars{
        {"&Add to Favorites...", "Add to Favorites menu", changing(addFavorite)},
        {"&Clear Favorites", "Clear list of Favorites", changing(clearFavorites)},
        separator(),
    };
    // Favorites follow the three fixed bars, so two favorites give five bars. With none, the
    // separator is the last bar.
    for (const OwnBar& favorite : favorites(desktop_.preferences()))
        bars.push_back({favorite.caption, {}, runs(favorite.program)});
    return menu("F&avorites", "Easy access to favorite documents", bars);
}

// Help keeps its F1 key but is permanently dimmed. About has no predicate and follows the default
// rule for modal forms.
Bar app_application::helpPad() {
    return menu("&Help", {},
                {
                    unavailable("&Help", {}, Qt::Key_F1),
                    separator(),
                    {"&About " + std::string(identity::caption) + "...", {}, runs(opensModal<app_aboutbox>)},
                });
}

} // namespace shell
