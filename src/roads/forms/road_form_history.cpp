// The History page of the road master form.

#include "roads/forms/road_form.hpp"

using namespace forms;

namespace roads {

Page vtroad::historyPage() {
    // The road's own fields are dimmed here and only show whose history this is; they are edited
    // on the Road Section page.
    const auto shown = [this](const char* name) -> Box { return field(name).disabled(); };
    Page history =
        page("History",
             group("Road", row(shown("route"), shown("loccode"), shown("recnum")),
                   row(shown("roadname").span(2), shown("roaddir")),
                   row(shown("snroute"), shown("beglog"), shown("endlog"))),
             Roaddet1->item(),
             note("While editing, right-click the grid or press Shift+F10 to add, remove or duplicate a row. "
                  "F10 picks an inspector or a work order."));
    // The stored columns are applied whenever the page comes to the front, and `deactivated`
    // stores them when it leaves, so a change of pages keeps what the user moved or widened.
    history.activated = [this] {
        Txtbtns1.GridAlias = "Rdhist";
        Roaddet1->gridorder();
    };
    history.deactivated = [this] { Roaddet1->gridsave(); };
    return history;
}

// With another page in front there is nothing to store, as leaving History has done so already.
void vtroad::closing() {
    if (vtframe1->currentIndex() == History)
        Roaddet1->gridsave();
}

bool vtroad::isInGrid() const {
    return activeControl() && activeControl()->widget() == Roaddet1;
}

void vtroad::gridpop(roaddet::Bar bar) {
    switch (bar) {
    case roaddet::Bar::Add:
        // Only when the counter gave none is a road still without its number here.
        if (rdmast_.number("recnum") != 0 || numberRoad())
            appendHistory({{"date", workspace().get("cfsysdate")}});
        break;
    case roaddet::Bar::Remove:
        removeHistory();
        break;
    case roaddet::Bar::Duplicate:
        // The copied row brings its old `recnum` along, which `appendHistory` overwrites.
        appendHistory(rdhist_.row());
        break;
    }
    refresh();
}

// The road's number is read inside the change, after `commitWith` has saved what was pending,
// because `beforeSave` may replace that number with one already stored. `followRoad` comes before
// the append, so that the grid is on the road that the new row belongs to.
void vtroad::appendHistory(const tables::Row& row) {
    commitWith(rdhist_, [&] {
        Roaddet1->followRoad(rdmast_.number("recnum"));
        rdhist_.append(row);
        rdhist_.set("recnum", rdmast_.get("recnum"));
        return true;
    });
}

// After a No the change does nothing yet still counts as made, so pending edits are saved and the
// row stays.
void vtroad::removeHistory() {
    const bool sure =
        prompts().confirm("Are you sure you want to delete this record?", Icon::Question, "Delete Warning");
    commitWith(rdhist_, [&] {
        if (sure)
            rdhist_.remove();
        return true;
    });
}

} // namespace roads
