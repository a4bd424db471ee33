#include "platform/forms/controls/bound_control.hpp"

#include "platform/forms/controls/masked_edit.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"

using tables::FieldType;
using tables::Value;

namespace forms {

tables::Field describeSource(const tables::Workspace& workspace, const Box::Settings& settings) {
    tables::Field field;
    if (const std::string alias = tables::aliasOf(settings.source); !alias.empty()) {
        field = workspace.cursor(alias).field(tables::fieldOf(settings.source));
    } else {
        const Value value = settings.computed ? settings.computed() : workspace.get(settings.source);
        if (value.type() == Value::Type::Number)
            field = {.type = FieldType::Double, .decimals = 2};
        else if (value.type() == Value::Type::Date)
            field.type = FieldType::Date;
    }
    field.mask = settings.mask;
    return field;
}

QString fromMemo(const std::string& memo) {
    return qt(memo).replace("\r\n", "\n");
}

std::string toMemo(QString text) {
    return text.replace("\n", "\r\n").toStdString();
}

BoundControl::BoundControl(QWidget* widget, Form& form, Box::Settings settings)
    : Control(widget), form_(form), settings_(std::move(settings)) {}

Value BoundControl::value() const {
    return settings_.computed ? settings_.computed() : form_.workspace().get(settings_.source);
}

void BoundControl::showAnew() {
    show(value(), form_.activeControl() == this);
}

void BoundControl::refresh() {
    if (!hasTyping() || !form_.editable())
        showAnew();
}

bool BoundControl::commit() {
    if (!hasTyping())
        return true;
    const std::optional<Value> entry = typed();
    if (!entry) {
        form_.prompts().tell(invalidDate);
        // So that the next digit starts the date anew.
        if (auto* line = qobject_cast<QLineEdit*>(widget()))
            line->selectAll();
        return false;
    }
    if (settings_.accepts && !settings_.accepts(*entry))
        return false;
    form_.workspace().set(settings_.source, *entry);
    showAnew();
    return true;
}

void BoundControl::commitQuietly() {
    // A field's typing is about to be reverted; a variable's may be a setting that outlives the form.
    const bool variable = tables::aliasOf(settings_.source).empty();
    if (const auto entry = hasTyping() && variable && !settings_.accepts ? typed() : std::nullopt)
        form_.workspace().set(settings_.source, *entry);
    showAnew();
}

void BoundControl::enter() {
    onEntry_ = value();
    refresh();
    if (settings_.entered && form_.editable()) {
        settings_.entered();
        form_.refresh();
    }
}

bool BoundControl::leave() {
    if (!form_.editable())
        return true;
    if (!commit())
        return false;

    const bool allowed = !settings_.mayLeave || settings_.mayLeave();
    if (allowed && settings_.changed && value() != std::exchange(onEntry_, value()))
        settings_.changed();
    if (allowed && settings_.left)
        settings_.left();
    form_.refresh();
    return allowed;
}

} // namespace forms
