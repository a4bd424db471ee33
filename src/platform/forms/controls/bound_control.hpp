#pragma once

#include "platform/forms/boxes.hpp"
#include "platform/forms/control.hpp"
#include "platform/tables/workspace.hpp"

#include <QString>

#include <memory>
#include <optional>

namespace forms {

/// What text boxes, memo boxes and drop-down lists share: their source and their rules.
class BoundControl : public Control {
public:
    BoundControl(QWidget* widget, Form& form, Box::Settings settings);

    std::string source() const override { return settings_.source; }
    std::string status() const override { return settings_.status; }
    void refresh() override;
    bool commit() override;
    void commitQuietly() override;
    void enter() override;
    bool leave() override;

protected:
    /// Shows the value in place of any typing. The control is `active` from being entered until it is left.
    virtual void show(const tables::Value& value, bool active) = 0;
    /// Nothing for an impossible date.
    virtual std::optional<tables::Value> typed() const = 0;

    Form& form() const { return form_; }
    const Box::Settings& settings() const { return settings_; }

private:
    tables::Value value() const;
    void showAnew();

    Form& form_;
    Box::Settings settings_;
    tables::Value onEntry_;
};

/// The field that a box is bound to, or one made up for its variable, with the box's mask.
tables::Field describeSource(const tables::Workspace& workspace, const Box::Settings& settings);

std::unique_ptr<Control> makeTextBox(Form& form, const Box::Settings& settings, const tables::Field& field);
std::unique_ptr<Control> makeMemoBox(Form& form, const Box::Settings& settings);
std::unique_ptr<Control> makeChoiceList(Form& form, const Box::Settings& settings);

/// Memos end their lines with CR LF, the toolkit with LF alone.
QString fromMemo(const std::string& memo);
std::string toMemo(QString text);

} // namespace forms
