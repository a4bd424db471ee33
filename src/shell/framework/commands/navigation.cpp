#include "shell/framework/commands/navigation.hpp"

#include "platform/forms/qt_text.hpp"
#include "platform/tables/text.hpp"
#include "shell/framework/dialog.hpp"

#include <QRegularExpression>

#include <algorithm>

using forms::qt;
using tables::Cursor;
using tables::RecordNumber;

namespace shell {
namespace {

bool holds(const Cursor& table, const std::vector<tables::Field>& fields, const std::string& sought) {
    return std::ranges::any_of(fields, [&](const tables::Field& field) {
        return tables::upper(table.get(field.name).display(field.decimals)).find(sought) != std::string::npos;
    });
}

bool goToNextHolding(const Navigated& at, const std::vector<tables::Field>& fields,
                     const std::string& sought) {
    Cursor& table = at.table;
    const RecordNumber start = table.recordNumber();
    const auto scan = [&](RecordNumber last) {
        for (; !table.eof(); table.skip()) {
            at.call.prompts().progress();
            if (holds(table, fields, sought))
                return true;
            if (table.recordNumber() == last)
                break;
        }
        return false;
    };
    if (!table.eof())
        table.skip();
    if (scan(0))
        return true;
    table.goTop();
    if (scan(start))
        return true;
    table.goTo(start);
    return false;
}

QStringList fieldsIn(const std::string& key, const Cursor& table) {
    QStringList words = qt(key).toLower().split(QRegularExpression("\\W+"), Qt::SkipEmptyParts);
    words.removeIf([&](const QString& word) { return !table.hasField(word.toStdString()); });
    return words;
}

std::string describe(const tables::Tag& order, const QStringList& fields) {
    if (order.name.empty())
        return "record number";
    const std::string list = fields.join(", ").toStdString();
    return list == order.name ? list : order.name + " (" + list + ")";
}

void sort(const Navigated& at, const std::string& caption, bool descending) {
    // A tag that leaves records out would be a filter in disguise.
    std::vector<tables::Tag> orders = at.table.tags();
    std::erase_if(orders, [](const tables::Tag& tag) { return tag.unique || !tag.condition.empty(); });
    orders.emplace_back();

    std::vector<std::string> names;
    std::size_t offered = std::ranges::find(orders, at.table.order(), &tables::Tag::name) - orders.begin();
    bool byActiveField = false;
    for (const tables::Tag& order : orders) {
        const QStringList fields = fieldsIn(order.key, at.table);
        if (!fields.isEmpty() && fields.front() == qt(at.field) && !std::exchange(byActiveField, true))
            offered = names.size();
        names.push_back(describe(order, fields));
    }

    Dialog dialog(at.call, caption);
    if (!dialog.ask(dialog.choice("order", "Sort by", names, offered % names.size()), {"Sort"}))
        return;
    const tables::Tag& order = orders.at(dialog.chosen("order", names));
    at.table.setOrder(order.name, descending != order.descending);
    at.table.goTop();
}

} // namespace

bool mayNavigate(const forms::Desktop& desktop) {
    forms::Form* form = desktop.activeForm();
    return form && form->table() && form->mayMove();
}

void navigate(const Call& call, const Navigation& navigation) {
    forms::Form& form = *call.application.desktop().activeForm();
    if (!form.commit())
        return;
    const std::string source = form.activeControl() ? form.activeControl()->source() : "";
    const std::string field = tables::aliasOf(source).empty() ? "" : tables::lower(tables::fieldOf(source));
    // The form must show the record that the table is on, even after a failure.
    form.desktop().guarded([&] { navigation({call, *form.table(), field}); });
    form.tableMoved();
}

void goTop(const Navigated& at) {
    at.table.goTop();
}

void goBottom(const Navigated& at) {
    at.table.goBottom();
}

void goNext(const Navigated& at) {
    if (!at.table.eof())
        at.table.skip(+1);
    if (at.table.eof())
        at.table.goBottom();
}

void goPrevious(const Navigated& at) {
    if (!at.table.bof())
        at.table.skip(-1);
}

void goToRecord(const Navigated& at) {
    const RecordNumber before = at.table.recordNumber();
    Dialog dialog(at.call, "Go to Record");
    const auto arrives = [&](int) {
        const double wanted = dialog.workspace().number("record");
        if (wanted >= 1 && wanted <= at.table.recordCount()) {
            at.table.goTo(RecordNumber(wanted));
            if (at.table.visible())
                return true;
            at.table.goTo(before);
        }
        dialog.prompts().tell("There is no such record to show");
        return false;
    };
    dialog.ask(dialog.box("record", "Record number", double(before)).mask("999999999"), {"Go"}, arrives);
}

void locate(const Navigated& at, std::string& sought) {
    std::vector<tables::Field> fields;
    std::vector<std::string> places{"any field"};
    for (const auto& [name, value] : at.table.row()) {
        fields.push_back(at.table.field(name));
        places.push_back(name);
    }
    Dialog dialog(at.call, "Locate");
    if (!dialog.ask(forms::column(dialog.box("sought", "Look for", sought).wide(),
                                  dialog.choice("place", "In", places)),
                    {"Find Next"}))
        return;
    sought = dialog.workspace().text("sought");
    if (const std::size_t place = dialog.chosen("place", places); place > 0)
        fields = {fields.at(place - 1)};
    if (!goToNextHolding(at, fields, tables::upper(sought)))
        at.call.prompts().tell("No record holds \"" + sought + '"');
}

void sortAscending(const Navigated& at) {
    sort(at, "Sort Ascending", false);
}

void sortDescending(const Navigated& at) {
    sort(at, "Sort Descending", true);
}

} // namespace shell
