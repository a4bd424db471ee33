/*
 * Provides the dialog `getpicsd`, which makes guardrail records from a folder of pictures. The
 * folder passes through the variable `spics`: it starts as the stored `cfspics`, can be replaced
 * by selectFolder, and is stored again by cmdopts before any record is made.
 */
#include "guardrail/gps/photograph_records.hpp"
#include "guardrail/gps/programs.hpp"
#include "shell/catalog.hpp"
#include "shell/forms/rptform.hpp"

using namespace forms;

namespace guardrail {
namespace {

class getpicsd : public shell::rptform {
public:
    explicit getpicsd(const shell::Call& call)
        : rptform(call, "Create Records in Guaardrail Master File from Pictures ",
                  "Create Records in Guardrail Master File from Pictures ") {
        traits.maximised = false;
        open("guard");
        workspace().declare("spics", workspace().text("cfspics"));
        workspace().declare("photograph", "");
        setBody(column(line(box("spics", "Picture Folder", anyText(90)).wide(),
                            button("&Select Directory", [this] { selectFolder(); })),
                       picture("photograph", 400, 300)));
        setFooter(buttons(actionButton("&Continue", "Continue"), exitButton()));
    }

private:
    void selectFolder() {
        workspace().set("spics", prompts().chooseFolder("Select Directory", workspace().text("spics")));
    }

    void cmdopts() override {
        // Returning without release() leaves the dialog open, so that a shorter folder can be
        // given.
        if (!keepPictureFolder(workspace(), prompts()))
            return;
        createFromPhotographs(workspace(), prompts(), [this](const std::string& picture) {
            // Called from inside the loop over the photographs, before each record is made; the
            // refresh shows the new picture while that loop is still running.
            workspace().set("photograph", picture);
            refresh();
        });
        release();
    }
};

} // namespace

void addPhotographsForm(shell::Catalog& catalog) {
    catalog.add("getpicsd", shell::opens<getpicsd>);
}

} // namespace guardrail
