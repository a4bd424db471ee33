/*
 * Runs a picker as a modal form and follows its twin buttons from one picker to the next. The form
 * opens its own cursor on the picker's table, shows it in a grid and builds the footer from the
 * declared buttons. Choosing a row hands the cursor to pick and closes; sorting and filtering act
 * on the same cursor and leave the form open. A twin button only stores a name and closes, and
 * runPicker then opens that picker with the same call.
 */
#include "platform/forms/boxes.hpp"
#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/forms/grid/grid.hpp"
#include "shell/application.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"

using namespace forms;

namespace shell {
namespace {

/// The one form behind all pickers. Its cursor is not in the caller's workspace, so it never stands in the
/// way of a cursor that the caller has under the same alias; only editors get it on loan.
class PickerForm : public Form {
public:
    PickerForm(const Picker& picker, const Call& call)
        : Form(call.application.desktop(), call.workspace, picker.caption), picker_(picker), call_(call),
          alias_(picker.alias.empty() ? picker.table : picker.alias),
          cursor_(openTable(call.workspace, picker.table, picker.order)),
          list1_(new Grid(*this, cursor_, alias_, picker.columns)) {
        call.application.tellFindings(cursor_);
        if (picker.listing.filter)
            list(picker.listing);
        list1_->fitTexts();
        traits.maximised = picker.maximised;
        setHeading(picker.heading.empty() ? picker.caption : picker.heading);
        setBody(list1_->item());
        if (const Items rows = footerRows(); !rows.empty())
            setFooter(column(rows));

        onKey(Qt::Key_Escape, [this] { release(); });
        list1_->onChosen = [this] { choose(); };
        if (picker.editor)
            list1_->onShortcutMenu = [this](QPoint) { edit(); };
    }

    /// The twin to open in its place; empty for none.
    const std::string& successor() const { return successor_; }

private:
    Items footerRows() {
        Items rows;
        // The sort buttons at the left, the others at the right, and below them where the form is too narrow.
        if (!picker_.sorts.empty() && !picker_.buttons.empty())
            rows.push_back(beside(buttons(label(picker_.sortLabel), buttonsFor(picker_.sorts), gap()),
                                  buttons(buttonsFor(picker_.buttons))));
        else if (!picker_.sorts.empty())
            rows.push_back(buttons(label(picker_.sortLabel), buttonsFor(picker_.sorts), gap()));
        else if (!picker_.buttons.empty())
            rows.push_back(buttons(buttonsFor(picker_.buttons)));
        if (!picker_.instruction.empty())
            rows.push_back(note(picker_.instruction));
        if (picker_.remark)
            rows.push_back(computedBox({}, {}, [this] { return picker_.remark(workspace()); }).wide());
        return rows;
    }

    Items buttonsFor(const std::vector<PickerButton>& declared) {
        Items made;
        // Each handler keeps a reference to its declaration inside the picker, so the picker's
        // button lists must stay unchanged while the form is open.
        for (const PickerButton& one : declared)
            made.push_back(button(one.caption, [this, &one] { press(one); }));
        return made;
    }

    // The first effect found decides: action, another twin, listing, order. A twin button that
    // names this very picker falls through to the last branch, which sorts by ownOrder, or by
    // order when ownOrder is empty.
    void press(const PickerButton& button) {
        if (button.action) {
            lendCursorTo(button.action);
            return release();
        }
        if (!button.twin.empty() && button.twin != picker_.name) {
            successor_ = button.twin;
            return release();
        }
        if (button.listing.filter)
            list(button.listing);
        else if (!button.order.empty())
            sort(button.order);
        else
            sort(picker_.ownOrder.empty() ? picker_.order : picker_.ownOrder);
        focusBox(list1_->activeSource());
    }

    void list(const Listing& listing) {
        cursor_.setFilter(listing.filter(workspace()));
        cursor_.goTop();
    }

    void sort(const std::string& order) {
        cursor_.setOrder(order);
        cursor_.goTop();
    }

    void choose() {
        pick(picker_, workspace(), cursor_, call_.popfield);
        release();
    }

    void edit() {
        if (!list1_->hasCurrentRow())
            return;
        lendCursorTo(picker_.editor);
        refresh();
    }

    // The loan is a local, so it lasts until the program returns or throws, and no longer.
    void lendCursorTo(const Program& program) {
        const tables::Workspace::Loan loan(workspace(), alias_, cursor_);
        program(call_);
    }

    // The picker and the call are held by reference and must outlive the form. Members initialise
    // in this order, and the grid's initialiser uses alias_ and cursor_, so those two stay ahead
    // of list1_.
    const Picker& picker_;
    const Call& call_;
    std::string alias_;
    tables::Cursor cursor_;
    Grid* list1_;
    std::string successor_;
};

} // namespace

void runPicker(const Picker& picker, const Call& call) {
    for (const Picker* next = &picker; next;) {
        PickerForm form(*next, call);
        call.application.desktop().runModal(form);
        // The name is read while the form still exists; the form and its cursor are gone before
        // the next picker opens.
        next =
            form.successor().empty() ? nullptr : &call.application.catalog().pickers().at(form.successor());
    }
}

} // namespace shell
