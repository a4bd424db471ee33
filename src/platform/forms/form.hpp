#pragma once

#include "platform/forms/control.hpp"
#include "platform/forms/layout.hpp"
#include "platform/forms/prompts.hpp"
#include "platform/tables/workspace.hpp"

#include <QWidget>

#include <memory>

class QAbstractButton;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace forms {

class Desktop;

/// A window inside the main window: a heading, a body of controls bound to a workspace, and a footer that
/// stays in view. `Desktop` shows it. Every action given to a form runs under `Desktop::guarded`.
class Form : public QWidget {
public:
    /// With a workspace of its own, whose tables close with the form, unless it borrows one.
    Form(Desktop& desktop, tables::Variables& settings, const std::string& caption,
         tables::Workspace* borrowed = nullptr);
    Form(Desktop& desktop, tables::Workspace& borrowed, const std::string& caption)
        : Form(desktop, borrowed.settings(), caption, &borrowed) {}
    ~Form() override;

    Desktop& desktop() const { return desktop_; }
    Prompts& prompts() const;
    tables::Workspace& workspace() const { return workspace_; }

    // Building. The tab order is the order of declaration, so the body comes before the footer.

    void setHeading(const std::string& text);
    void setBody(const Item& item);
    void setFooter(const Item& item);
    Control& add(std::unique_ptr<Control> control);
    /// The form sees this key before its controls do.
    void onKey(QKeyCombination key, Action action);
    /// Makes Esc press the button that `cancels`, after asking when a box shows another value than when the
    /// form opened. A key bound by `onKey` comes first.
    void escapeCancels(bool cancels = true) { escapeCancels_ = cancels; }
    /// Boxes whose changes stay when the form is left without a question, so that Esc does not ask about
    /// them; when Esc asks about other changes, and the answer is to leave without keeping, they get back
    /// what they held when the form opened.
    void keptOnLeaving(std::vector<std::string> sources) { keptOnLeaving_ = std::move(sources); }
    /// Runs at the start of every `refresh`.
    void onRefresh(Action action);

    struct Traits {
        bool maximised = false;
        bool closeBox = true;
        bool maximiseBox = true;
        bool alwaysOnTop = false;
        QRect place; ///< centred, at the size of its contents, when empty
    };
    /// How the window opens.
    Traits traits;

    // Working.

    /// Shows the workspace's present values in all controls.
    void refresh();
    /// While a form is not editable its boxes are read-only and their rules do not run.
    void setEditable(bool editable);
    bool editable() const { return editable_; }

    Control* activeControl() const { return current_; }
    /// Moves the focus, without the rules for leaving, to the first box in view that shows `source`.
    bool focusBox(std::string_view source);
    void focus(Control& control);
    /// As Tab does.
    void advance();
    bool hasTyping() const;
    /// Where a menu that the keyboard asks for opens, on screen: under the active box, or the current cell of
    /// the active grid, so that it hides neither.
    QPoint keyboardMenuPlace() const;
    /// Whether something was typed, or a box shows another value than when the form opened.
    bool hasChanges() const;
    /// See `Control`; these act on the active one.
    bool commit();
    void commitQuietly();
    bool leave();

    /// Closes the form without asking.
    void release();
    /// As the close box does; false when the form stays.
    bool requestClose();
    bool isReleased() const { return released_; }

    // For the menus.

    /// The table that the File and Go menus act on; null for none.
    virtual tables::Cursor* table() { return nullptr; }
    /// Whether the Go menu may move that table now.
    virtual bool mayMove() const { return true; }
    /// After somebody else has moved, filtered or sorted that table.
    virtual void tableMoved() { refresh(); }
    virtual void saveEdits() {}
    virtual void revertEdits() {}

    // For the desktop, which routes all input.

    bool wantsKey(const QKeyEvent& event) const;
    void takeKey(const QKeyEvent& event);
    /// A mouse button went down on one of the form's widgets; false when the click must not reach it.
    bool allowClick(QWidget* target);
    void takeFocus();
    /// What the boxes show now is what `hasChanges` compares with.
    void markUnchanged();

    /// Once, when the form is on screen.
    virtual void opened() {}
    /// Each time it becomes the active window.
    virtual void activated() {}

protected:
    /// May ask the user. Only `requestClose` calls it.
    virtual bool mayClose() { return true; }
    /// However the form is closed, just before it goes.
    virtual void closing() {}

    bool focusNextPrevChild(bool next) override;

private:
    Control* controlOf(const QWidget* widget) const;
    bool canFocus(const Control& control) const;
    void showsFocus();
    void step(int direction);
    int directionOf(const QKeyEvent& event) const;
    const Action* actionFor(const QKeyEvent& event) const;
    QAbstractButton* buttonFor(const QKeyEvent& event) const;
    QAbstractButton* cancelButtonFor(const QKeyEvent& event) const;
    void cancel(QAbstractButton& button);
    std::vector<std::pair<std::string, tables::Value>> shownValues() const;

    Desktop& desktop_;
    tables::Workspace ownWorkspace_;
    tables::Workspace& workspace_;

    QVBoxLayout* layout_ = nullptr;
    QLabel* heading_ = nullptr;
    QScrollArea* body_ = nullptr;
    std::vector<std::unique_ptr<Control>> controls_;
    Control* current_ = nullptr;
    std::vector<std::pair<QKeyCombination, Action>> keys_;
    std::vector<Action> refreshers_;
    std::vector<std::pair<std::string, tables::Value>> onOpening_;
    std::vector<std::string> keptOnLeaving_;
    std::vector<std::pair<std::string, tables::Value>> keptOnOpening_;
    bool escapeCancels_ = false;
    bool editable_ = true;
    bool leaving_ = false;
    bool released_ = false;
};

} // namespace forms
