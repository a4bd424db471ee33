#pragma once

#include "platform/forms/layout.hpp"
#include "platform/tables/declaration.hpp"
#include "platform/tables/value.hpp"

class QPushButton;

namespace forms {

/// The declaration of a box bound to "alias.field" or to a variable. It is a text box under its mask, a memo
/// box when its field is a memo, or a drop-down list when it has choices.
///
/// Masks: "X" is any character, "!" one in upper case, "9" a digit. "9,999.99" on a number gives its digits,
/// grouping and decimals; "999-999-9999" on a text keeps its dashes. Without a mask the field decides.
class Box {
public:
    struct Settings {
        std::string source;
        std::string caption;
        std::string mask;
        std::string status;
        std::vector<std::string> choices;
        std::function<tables::Value()> computed;
        int width = 0;
        int lines = 4;
        int span = 1;
        bool wide = false;
        bool disabled = false;
        bool secret = false;
        bool strict = false;
        bool rightClick = false;
        bool lookUp = false;
        Action entered;
        Action left;
        Action changed;
        std::function<bool(const tables::Value&)> accepts;
        std::function<bool()> mayLeave;
    };

    explicit Box(Settings settings) : settings_(std::move(settings)) {}
    operator Item() const;

    Box& caption(std::string text) { return with(settings_.caption, std::move(text)); }
    Box& mask(std::string mask) { return with(settings_.mask, std::move(mask)); }
    Box& status(std::string text) { return with(settings_.status, std::move(text)); }
    Box& choices(std::vector<std::string> entries) { return with(settings_.choices, std::move(entries)); }
    /// On screen, in characters, where the field's own width would not do.
    Box& width(int characters) { return with(settings_.width, characters); }
    /// The least height of a memo box.
    Box& lines(int count) { return with(settings_.lines, count); }
    Box& span(int cells) { return with(settings_.span, cells); }
    Box& wide() { return with(settings_.wide, true); }
    /// For display only; Tab passes it by.
    Box& disabled() { return with(settings_.disabled, true); }
    /// Shows an asterisk for each character.
    Box& secret() { return with(settings_.secret, true); }
    /// A date must be typed in full.
    Box& strict() { return with(settings_.strict, true); }
    /// F10 opens a list to pick the value from; so do Shift+F10 and the Menu key, which elsewhere open the
    /// box's own menu.
    Box& lookUp() { return with(settings_.lookUp, true); }
    /// A look-up box whose right click opens the list too.
    Box& rightClickTypesF10() {
        settings_.lookUp = true;
        return with(settings_.rightClick, true);
    }

    // Rules, in the order in which they run, and only while the form is editable. The form is refreshed
    // after them. A refusal says why itself.

    Box& onEnter(Action rule) { return with(settings_.entered, std::move(rule)); }
    /// Before a typed value is stored; false refuses it and keeps the focus.
    Box& accepts(decltype(Settings::accepts) rule) { return with(settings_.accepts, std::move(rule)); }
    /// On leaving, with the value stored; false keeps the focus.
    Box& mayLeave(std::function<bool()> rule) { return with(settings_.mayLeave, std::move(rule)); }
    /// On leaving with another value than the box was entered with.
    Box& onChanged(Action rule) { return with(settings_.changed, std::move(rule)); }
    Box& onLeave(Action rule) { return with(settings_.left, std::move(rule)); }

private:
    template <class Setting>
    Box& with(Setting& setting, Setting value) {
        setting = std::move(value);
        return *this;
    }

    Settings settings_;
};

Box box(std::string source, std::string caption = {}, std::string mask = {});
/// A disabled box bound to nothing, worked out anew at every refresh.
Box computedBox(std::string caption, std::string mask, std::function<tables::Value()> value);
/// So many "X" or "!" positions.
std::string anyText(int width);
std::string upperText(int width);

/// Makes the boxes of one table, with the captions and masks of its declaration: `field("unit")`.
class FieldBoxes {
public:
    explicit FieldBoxes(const tables::TableDeclaration& table, std::string alias = {});
    Box operator()(const std::string& field) const;

private:
    const tables::TableDeclaration& table_;
    std::string alias_;
};

/// The declaration of a push button. "&" marks its access key. A click first leaves the active box, and does
/// nothing when that refuses.
class Button {
public:
    Button(std::string caption, Action action) : caption_(std::move(caption)), action_(std::move(action)) {}
    operator Item() const;

    /// Its status text and tool tip.
    Button& status(std::string text);
    /// Dimmed while the form is not editable.
    Button& editingOnly();
    /// A way out: no box can hold it back, and no rules run.
    Button& cancels();
    /// Does not leave the active box: its action deals with that.
    Button& staysInBox();
    /// Asked at every refresh.
    Button& enabledWhen(std::function<bool()> condition);
    /// Hands out the widget, for a caller that changes its face later.
    Button& into(QPushButton*& widget);

private:
    friend class ButtonControl;

    std::string caption_;
    Action action_;
    std::string status_;
    std::function<bool()> enabled_;
    QPushButton** widget_ = nullptr;
    bool editingOnly_ = false;
    bool cancels_ = false;
    bool leavesBox_ = true;
};

inline Button button(std::string caption, Action action) {
    return {std::move(caption), std::move(action)};
}

/// Shows the picture file that `source` names, upright and in proportion, in at least so many pixels.
Item picture(const std::string& source, int width, int height);

} // namespace forms
