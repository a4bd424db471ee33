#include "platform/forms/boxes.hpp"

#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"

#include <cassert>

namespace forms {

Box::operator Item() const {
    return {[settings = settings_](Form& form) {
        const tables::Field field = describeSource(form.workspace(), settings);
        const bool isMemo = field.type == tables::FieldType::Memo;
        QWidget* widget = form.add(!settings.choices.empty() ? makeChoiceList(form, settings)
                                   : isMemo                  ? makeMemoBox(form, settings)
                                                             : makeTextBox(form, settings, field))
                              .widget();
        widget->setObjectName(qt(settings.source));
        widget->setAccessibleName(qt(settings.caption));
        widget->setEnabled(!settings.disabled);
        return Piece{.widget = widget,
                     .label = settings.caption,
                     .span = settings.span,
                     .wide = isMemo || settings.wide,
                     .tall = isMemo && settings.lines > 2};
    }};
}

Box box(std::string source, std::string caption, std::string mask) {
    return Box({.source = std::move(source), .caption = std::move(caption), .mask = std::move(mask)});
}

Box computedBox(std::string caption, std::string mask, std::function<tables::Value()> value) {
    return Box({.caption = std::move(caption),
                .mask = std::move(mask),
                .computed = std::move(value),
                .disabled = true});
}

std::string anyText(int width) {
    return std::string(width, 'X');
}

std::string upperText(int width) {
    return std::string(width, '!');
}

FieldBoxes::FieldBoxes(const tables::TableDeclaration& table, std::string alias)
    : table_(table), alias_(std::move(alias)) {
    if (alias_.empty())
        alias_ = table.name;
}

Box FieldBoxes::operator()(const std::string& field) const {
    const tables::Field* declared = table_.find(field);
    assert(declared && "the table's declaration has no such field");
    return box(alias_ + "." + field, declared->caption, declared->mask);
}

} // namespace forms
