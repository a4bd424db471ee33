#include "roads/forms/road_form.hpp"

#include "roads/forms/forms.hpp"
#include "roads/forms/gps_page.hpp"
#include "roads/forms/road_boxes.hpp"
#include "roads/forms/road_browse.hpp"
#include "roads/numbering.hpp"
#include "roads/tables.hpp"
#include "shell/data/saved_filters.hpp"

#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>

using namespace forms;

namespace roads {

void openRoadForm(const shell::Call& call) {
    shell::opens<vtroad>(call);
}

vtroad::vtroad(const shell::Call& call)
    : vtframe(call, rdmastTable(), "VTROAD", "Road Master File"), rdmast_(*table()),
      rdhist_(openBuffered("rdhist", "recnum")),
      Roaddet1(new roaddet(*this, rdhist_, [this](roaddet::Bar bar) { gridpop(bar); })),
      roadPopup_(new QMenu(this)) {
    open("gpsdeflt");
    Txtbtns1.UseDataEnv = false;
    onRefresh([this] { Roaddet1->followRoad(rdmast_.number("recnum")); });

    const Box classBox = field("class")
                             .status("Press F10 or RIGHT MOUSE CLICK to select  - F11 to select Project")
                             .rightClickTypesF10();
    setPages({page("Road Section", roadSectionBoxes(prompts(), classBox)), historyPage(), gpsPage(*this)});

    onKey(Qt::Key_F5, [this] { popupKey("poproad"); });
    onKey(Qt::Key_F6, [this] { popupKey("poproad2"); });
    roadPopup_->addAction("&Create Duplicate Record", this,
                          [this] { desktop().guarded([this] { duplicateRoad(); }); });
}

void vtroad::positioncursor() {
    if (!rdmast_.eof() && rdmast_.number("recnum") == 0) {
        // After Revert no Save is to come, and the number would pass for a change of the user's.
        if (numberRoad() && !Txtbtns1.EditMode && rdmast_.update() != tables::Update::Saved)
            rdmast_.revert();
        vtframe1->setCurrentIndex(RoadSection);
    }
    rdhist_.goTop();
    refresh();
    // The first of these that is on the page in front.
    for (const std::string& source :
         {std::string("rdmast.route"), Roaddet1->activeSource(), std::string("rdmast.longitude1")})
        if (focusBox(source))
            break;
}

bool vtroad::numberRoad() {
    const shell::Draw draw = getrdrec(workspace(), rdmast_);
    if (!draw)
        prompts().tell(draw.refusal);
    return static_cast<bool>(draw);
}

bool vtroad::addRecord() {
    rdmast_.setFilter({});
    Txtbtns1.EndFile = false;
    shell::savefilt(alias());
    if (Txtbtns1.AddRec())
        return true;
    prompts().tell("returning");
    return false;
}

// Another user may have numbered this road meanwhile, and entered history under that number.
void vtroad::beforeSave() {
    if (!rdmast_.hasPendingChanges() || rdmast_.eof() || rdmast_.isNewRecord())
        return;
    tables::Cursor stored(rdmast_.path());
    application().tellFindings(stored);
    stored.goTo(rdmast_.recordNumber());
    if (const double number = stored.number("recnum"); number != 0 && number != rdmast_.number("recnum"))
        rdmast_.set("recnum", number);
}

void vtroad::cmdBrowse() {
    shell::runRangeBrowse(brsroad(), *this);
}

void vtroad::popupKey(const std::string& dispatcher) {
    if (!isInGrid())
        popUp(dispatcher, shell::PopupsFrom::TextBoxes);
    else if (Roaddet1->hasCurrentRow())
        popUp("poproad");
}

void vtroad::shortcutMenuKey() {
    if (!commit())
        return;
    const QPoint place = keyboardMenuPlace();
    if (isInGrid() && editable())
        Roaddet1->showGridPopup(place);
    else if (vtframe1->currentIndex() != Gps)
        showRoadPopup(place);
}

// What no control has taken for itself arrives here: a click on a background, a label or a dimmed box.
void vtroad::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Keyboard)
        return shortcutMenuKey();
    const QWidget* target = childAt(event->pos());
    if (desktop().activeForm() == this && !qobject_cast<const QLineEdit*>(target) &&
        !vtframe1->widget(Gps)->isAncestorOf(target))
        showRoadPopup(event->globalPos());
}

void vtroad::showRoadPopup(QPoint place) {
    QAction* duplicate = roadPopup_->actions().front();
    duplicate->setEnabled(!rdmast_.eof());
    roadPopup_->popup(place);
    roadPopup_->setActiveAction(duplicate);
}

void vtroad::duplicateRoad() {
    const auto appendCopy = [this] {
        rdmast_.append(rdmast_.row());
        return numberRoad();
    };
    if (leave() && commitWith(rdmast_, appendCopy))
        Txtbtns1.cmdEdit();
    refresh();
}

// Saves what is pending, and then a change to one row on its own. A change that cannot be made or saved is
// taken back, so that trying again makes it once, and nothing that was typed goes with it.
bool vtroad::commitWith(tables::Cursor& table, const std::function<bool()>& change) {
    if (!Txtbtns1.UpdateRows())
        return false;
    const tables::RecordNumber before = table.recordNumber();
    bool saved = false;
    desktop().guarded([&] { saved = change() && Txtbtns1.UpdateRows(); });
    if (!saved) {
        Txtbtns1.revertRows();
        table.goTo(before);
    }
    return saved;
}

} // namespace roads
