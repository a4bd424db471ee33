#pragma once

#include "pickers/work/combos/combos.hpp"
#include "platform/forms/controls/bound_control.hpp"
#include "platform/forms/controls/drop_down.hpp"

class QStandardItemModel;

namespace pickers {

/// A combo on its form. It reads its rows anew each time it is entered.
class TableCombo : public forms::BoundControl {
public:
    TableCombo(forms::Form& form, Combo combo, forms::DropDown* list);

    bool keeps(const QKeyEvent& event) const override { return list_->keeps(event); }
    bool hasTyping() const override { return list_->currentText() != shown_; }
    void enter() override;
    bool leave() override;

protected:
    void show(const tables::Value& value, bool active) override;
    /// The text on display, as a value of the first column.
    std::optional<tables::Value> typed() const override;

    tables::Cursor& table() const;
    const tables::Field& keyField() const { return table().field(combo_.columns.front().field); }
    /// Filters the table to the combo's question, until the combo is left.
    void narrow();
    /// Rebuilds the list from the rows that the table shows; the text on display stays.
    void readRows();

private:
    void widen();
    void display(const QString& text);

    Combo combo_;
    forms::DropDown* list_;
    QStandardItemModel* rows_;
    QString shown_;
    bool narrowed_ = false;
};

} // namespace pickers
