#include "guardrail/form/guardrail_form.hpp"

#include "guardrail/form/browse.hpp"
#include "guardrail/form/road_lookup.hpp"
#include "guardrail/gps/position.hpp"
#include "guardrail/tables.hpp"
#include "shell/catalog.hpp"

namespace guardrail {
namespace {

/// On the form, but hidden and disabled.
forms::Item withheld(const forms::Item& item) {
    return {[item](forms::Form& form) {
        forms::Piece piece = item.build(form);
        piece.widget->hide();
        piece.widget->setEnabled(false);
        return piece;
    }};
}

class guard : public GuardrailForm {
public:
    explicit guard(const shell::Call& call) : GuardrailForm(call) {
        setPages({recordPage(), notesPage(), picturesPage(),
                  gpsPage({endingPoint()}, googeod, withheld(globe()))});
    }
};

} // namespace

GuardrailForm::GuardrailForm(const shell::Call& call)
    : vtframe(call, guardTable(), "Guardrail Master File", "Guardrail Master File") {
    openBuffered("rdmast", "rr");
    open("town", "tname");
    open("gpsdeflt");
    // A road section added on the way is saved and reverted with the guardrail.
    Txtbtns1.UseDataEnv = false;
    usePopups("tbvdpop");
}

void GuardrailForm::positioncursor() {
    vtframe1->setCurrentIndex(0);
    focusBox("guard.unit");
}

void GuardrailForm::cmdBrowse() {
    shell::runRangeBrowse(brsguard(), *this);
}

void GuardrailForm::lookUpSection() {
    Txtbtns1.remember();
    if (roadlen(workspace(), prompts()) != Section::Added)
        return;

    if (keepsAddedSection()) {
        // When this is refused, both records stay pending for the next Save or Revert.
        static_cast<void>(Txtbtns1.UpdateRows());
        // A new record gets its lasting number only as it is saved.
        Txtbtns1.remember();
        takeAddedSection(workspace());
    } else if (table()->isNewRecord()) {
        // The record goes with the section, so the edit is over.
        return Txtbtns1.cmdEdit();
    } else {
        Txtbtns1.revertRows();
    }
    Txtbtns1.setMode(true, table()->isNewRecord());
}

bool GuardrailForm::keepsAddedSection() {
    workspace().declare("keepedit", false);
    try {
        call().run("vtroada");
    } catch (...) {
        // Otherwise the next Save would store a section that nobody has seen.
        workspace().cursor("rdmast").revertRecord();
        throw;
    }
    return workspace().get("keepedit").logical();
}

void GuardrailForm::selectPicture(const std::string& source) {
    if (const std::string file = prompts().chooseFile({.title = "Select Picture File"}); !file.empty())
        workspace().set(source, file);
}

void addGuardrailForm(shell::Catalog& catalog) {
    catalog.add("guard", shell::opens<guard>);
}

} // namespace guardrail
