/*
 * Gives guardrail records their numbers, all from the one counter that guardrailCounter names.
 * guardass numbers the current record; numberAll walks the table and calls it where the number is
 * blank, on behalf of the dialog `assgrdno`.
 */
#include "guardrail/numbering.hpp"

#include "shell/catalog.hpp"
#include "shell/forms/rptform.hpp"

using namespace forms;

namespace guardrail {
namespace {

/// Stops at the first record for which there is no number.
bool numberAll(tables::Workspace& workspace, Prompts& prompts) {
    tables::Cursor& guard = workspace.cursor("guard");
    for (guard.goTop(); !guard.eof(); guard.skip()) {
        prompts.progress("Numbering guardrail record " + std::to_string(guard.recordNumber()));
        // The blank test must come first, since guardass replaces a number that is already there.
        // It also lets a later run pass over the records numbered before a stop.
        if (guard.get("guard_no").isBlank() && !guardass(workspace, prompts))
            return false;
    }
    return true;
}

class assgrdno : public shell::rptform {
public:
    explicit assgrdno(const shell::Call& call)
        : rptform(call, "Assign Guardrail Number To Guardrail Records ", "Guardrail Number Assignment") {
        open("guard");
        setBody(note("Every guardrail record that has no number is given the next one."));
        setFooter(buttons(actionButton("&Assign Guardrail Numbers", "Printer"), exitButton()));
    }

private:
    void cmdopts() override {
        // guardass has already said why there is no number, so no message of success follows and
        // the dialog stays open.
        if (!numberAll(workspace(), prompts()))
            return;
        prompts().tell("Guardrail records have been updated");
        release();
    }
};

} // namespace

shell::Counter guardrailCounter() {
    return {"gardnum", "lastgard"};
}

bool guardass(tables::Workspace& workspace, Prompts& prompts) {
    return shell::assignNumber(workspace, prompts, guardrailCounter(), "guard.guard_no");
}

void addNumbering(shell::Catalog& catalog) {
    // The result is dropped: a refusal has already been told to the user.
    catalog.add("guardass", [](const shell::Call& call) { guardass(call.workspace, call.prompts()); });
    catalog.add("assgrdno", shell::opens<assgrdno>);
}

} // namespace guardrail
