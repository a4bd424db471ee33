/*
 * Runs a browse filter as a modal form over a maintenance form's own table, then brings that
 * form's button bar into line with where the table was left. The filter form declares its
 * variables in the caller's workspace, turns them into a filter and order, opens the browse window
 * and notes whether Esc ended it. It leaves the pointer, filter and order on the shared cursor,
 * and from these the closing steps choose between going back, adding a record and showing the
 * chosen one.
 */
#include "shell/forms/range_browse.hpp"

#include "shell/data/saved_filters.hpp"
#include "shell/forms/choices.hpp"
#include "shell/forms/rptform.hpp"
#include "shell/forms/vtform.hpp"

#include <algorithm>

using namespace forms;

namespace shell {
namespace {

// Sorts by where each range's field stands in `conditions`; a field not listed there compares as
// the end and goes last, in declared order. With conditions b, a, the ranges a, x, b become b, a,
// x.
Ranges inFilterOrder(const RangeBrowse& declared) {
    Ranges ranges = declared.ranges;
    std::ranges::stable_sort(
        ranges, {}, [&](const Range& range) { return std::ranges::find(declared.conditions, range.field); });
    return ranges;
}

class FilterForm : public rptform {
public:
    FilterForm(const RangeBrowse& declared, vtform& caller)
        : rptform(caller.call(), declared.caption, "Browse Form Selection Screen", Tables::Callers),
          declared_(declared), alias_(caller.alias()), table_(*caller.table()) {
        declareRanges(workspace(), declared.ranges);
        const auto& over = declared.headings;
        setBody(
            column(rangeGroup(declared.ranges, over[0], over[1], over[2]), group("Options", row(options()))));
        setFooter(buttons(button("Browse/&New Filter", [this] { browseWithNewFilter(); }),
                          exitButton("&Exit"), button("Browse/&Previous Filter", [this] { browse(); }),
                          button("Browse/&Clear Filter", [this] { browseWith({}); })));
        usePopups(declared.dispatcher,
                  declared.popupsFromTextBoxesOnly ? PopupsFrom::TextBoxes : PopupsFrom::AnyControl);
        // Esc does not stand for Exit here.
        escapeCancels(false);
    }

    bool escaped() const { return escaped_; }

private:
    Items options() {
        workspace().declare(declared_.sortVariable, declared_.firstSort);
        Items lists{box(declared_.sortVariable, "Sort Order").choices(choicesOf(declared_.sorts))};
        if (!declared_.editVariable.empty()) {
            workspace().declare(declared_.editVariable, "No");
            lists.push_back(
                box(declared_.editVariable, "Allow Editing in Browse Window?").choices({"Yes", "No"}));
        }
        return lists;
    }

    void browseWithNewFilter() {
        table_.setOrder(chosenOf(declared_.sorts, workspace().text(declared_.sortVariable)).tag);
        tables::Filter filter(declared_.always);
        browseWith(filter &= boundsSet(workspace(), inFilterOrder(declared_)));
    }

    void browseWith(const tables::Filter& filter) {
        table_.setFilter(filter);
        table_.goTop();
        browse();
    }

    void browse() {
        // A copy, because the answer "No" changes layout and editing for this window only.
        BrowseOptions window = declared_.window;
        if (!declared_.editVariable.empty() && workspace().text(declared_.editVariable) == "No") {
            window.layout = declared_.readOnlyLayout;
            window.mayEdit = false;
        }
        escaped_ = forms::browse(desktop(), workspace(), alias_, window) == BrowseEnd::Escaped;
        release();
    }

    // The variables lie in the caller's workspace and would stay there after this form. What is
    // saved is the table's own filter and order, so Previous Filter saves the old filter again.
    void closing() override {
        releaseRanges(workspace(), declared_.ranges);
        workspace().release(declared_.sortVariable);
        workspace().release(declared_.editVariable);
        saveBrowseFilter(alias_, table_);
    }

    const RangeBrowse& declared_;
    std::string alias_;
    tables::Cursor& table_;
    bool escaped_ = false;
};

} // namespace

void runRangeBrowse(const RangeBrowse& browse, vtform& form) {
    tables::Cursor& table = *form.table();
    txtbtns& bar = form.Txtbtns1;
    const tables::RecordNumber before = table.recordNumber();
    FilterForm filterForm(browse, form);
    form.desktop().runModal(filterForm);

    if (filterForm.escaped()) {
        // With 5 records, a `before` of 6 names no record, and the pointer stays where it is.
        if (before <= table.recordCount())
            table.goTo(before);
        // Whatever was typed into a record deleted in the window would be lost with it.
        if (table.deleted())
            table.goTop();
        bar.findPosition();
    } else if (table.eof()) {
        table.setFilter({});
        // What was changed in the browse window must not depend on the new record being saved.
        if (bar.UpdateRows())
            bar.cmdAdd();
    } else {
        // Edit and Save, which commits what was changed in the browse window.
        bar.findPosition();
        // `cmdEdit` turns `EditMode` on, which makes the `cmdAdd` below save rather than append.
        bar.cmdEdit();
        if (bar.EditMode)
            bar.cmdAdd();
        else // another user has deleted the chosen record; changes to the others still count
            static_cast<void>(bar.UpdateRows());
        // Saving forgets that the record is the first.
        bar.findPosition();
    }
}

} // namespace shell
