#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/controls/drop_down.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/qt_text.hpp"

#include <algorithm>

namespace forms {
namespace {

class ChoiceList : public BoundControl {
public:
    ChoiceList(Form& form, const Box::Settings& settings, DropDown* list)
        : BoundControl(list, form, settings), list_(list) {
        for (const std::string& choice : settings.choices)
            list->addItem(qt(choice));
        list->setMinimumWidth(list->sizeHint().width() + 12);
        QObject::connect(list, &QComboBox::activated, list, [this, &form] {
            form.desktop().guarded([&] {
                if (commit())
                    form.refresh();
            });
        });
    }

    bool hasTyping() const override { return list_->currentIndex() != shown_; }

    bool keeps(const QKeyEvent& event) const override { return list_->keeps(event); }

private:
    void show(const tables::Value& value, bool) override {
        const auto& choices = settings().choices;
        const auto found = std::ranges::find_if(choices, [&](const auto& entry) { return value == entry; });
        shown_ = found == choices.end() ? -1 : int(found - choices.begin());
        // Another program may have stored a value that is not on the list: it is shown, and kept.
        list_->setPlaceholderText(qt(value.display()));
        list_->setCurrentIndex(shown_);
    }

    std::optional<tables::Value> typed() const override { return list_->currentText().toStdString(); }

    DropDown* list_;
    int shown_ = 0;
};

} // namespace

std::unique_ptr<Control> makeChoiceList(Form& form, const Box::Settings& settings) {
    return std::make_unique<ChoiceList>(form, settings, new DropDown(form));
}

} // namespace forms
