#include "shell/framework/dialog.hpp"

#include "platform/forms/qt_text.hpp"

#include <QCheckBox>
#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

using namespace forms;

namespace shell {
namespace {

/// Asks for its size but takes less, so that on a small screen the list scrolls and the dialog does not.
class List : public QTableWidget {
public:
    List(int rows, int columns, QSize size, QWidget* parent)
        : QTableWidget(rows, columns, parent), size_(size) {}

    QSize sizeHint() const override { return size_; }

private:
    QSize size_;
};

} // namespace

Dialog::Dialog(const Call& call, const std::string& caption) : AppForm(call, caption) {
    traits.maximiseBox = false;
    onKey(Qt::Key_Escape, [this] { release(); });
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        onKey(enter, [this] { onEnter_(); });
}

std::optional<int> Dialog::ask(const Item& body, const std::vector<std::string>& answers,
                               const std::function<bool(int)>& accepts) {
    std::optional<int> given;
    const auto answer = [&](int place) {
        if (!leave() || (accepts && !accepts(place)))
            return;
        given = place;
        release();
    };
    Items strip;
    for (int place = 0; place < std::ssize(answers); ++place)
        strip.push_back(button(answers[place], [&answer, place] { answer(place); }).staysInBox());
    onEnter_ = [&answer] { answer(0); };
    run(body, buttons(strip, button("Cancel", [this] { release(); }).cancels()));
    return given;
}

void Dialog::inform(const Item& body) {
    onEnter_ = [this] { release(); };
    run(body, buttons(button("Close", onEnter_)));
}

void Dialog::run(const Item& body, const Item& footer) {
    setBody(body);
    setFooter(footer);
    desktop().runModal(*this);
}

Box Dialog::box(const std::string& variable, const std::string& caption, const tables::Value& value) {
    workspace().declare(variable, value);
    return forms::box(variable, caption);
}

Box Dialog::choice(const std::string& variable, const std::string& caption,
                   const std::vector<std::string>& entries, std::size_t chosen) {
    return box(variable, caption, entries.at(chosen)).choices(entries).wide();
}

std::size_t Dialog::chosen(const std::string& variable, const std::vector<std::string>& entries) const {
    return std::ranges::find(entries, workspace().text(variable)) - entries.begin();
}

Item Dialog::check(const std::string& caption, bool& flag) {
    auto* box = new QCheckBox(qt(caption), this);
    box->setChecked(flag);
    connect(box, &QCheckBox::toggled, this, [&flag](bool checked) { flag = checked; });
    return custom(box);
}

QTableWidget* Dialog::list(const QStringList& headings, const QList<QStringList>& rows, QSize size) {
    auto* list = new List(int(rows.size()), int(headings.size()), size, this);
    list->setHorizontalHeaderLabels(headings);
    for (int row = 0; row < list->rowCount(); ++row)
        for (int column = 0; column < list->columnCount(); ++column)
            list->setItem(row, column, new QTableWidgetItem(rows[row].value(column)));
    list->setSelectionBehavior(QTableView::SelectRows);
    list->setSelectionMode(QTableView::SingleSelection);
    list->setEditTriggers(QTableView::NoEditTriggers);
    list->setAlternatingRowColors(true);
    list->setShowGrid(false);
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setStretchLastSection(true);
    for (int column = 0; column + 1 < list->columnCount(); ++column) {
        list->resizeColumnToContents(column);
        list->setColumnWidth(column, list->columnWidth(column) + 16);
    }
    list->setCurrentCell(0, 0);
    connect(list, &QTableView::doubleClicked, this, [this] { desktop().guarded(onEnter_); });
    return list;
}

} // namespace shell
