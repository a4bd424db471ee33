#include "pickers/assets/signs/new_sign.hpp"

#include "pickers/assets/signs/numbering.hpp"
#include "shell/popups/structure_copies.hpp"

using namespace shell;

namespace pickers {
namespace {

bool isWorkRecord(const std::string& target) {
    return Names{"rm3det.sign_no", "rm3head.sign_no", "zlog.sign_no", "project.sign_no"}.matches(target);
}

bool takesNewId(const std::string& target) {
    return isWorkRecord(target) ||
           Names{"maint2.sign_id", "insp2.sign_id", "signpic.sign_id", "rsal.signnum"}.matches(target);
}

/// What the work record knows of a sign that is added for it.
tables::Row fromWorkRecord(const tables::Workspace& workspace, const std::string& table) {
    const tables::Cursor& work = workspace.cursor(table);
    tables::Row sign;
    for (const LocationField& field : locationFields(table, Extent::Point))
        sign.emplace_back(field.ofStructure, work.get(field.ofWorkRecord));
    if (table != "project")
        sign.emplace_back("mantdate", work.get("date"));
    // A line that used material has put up a new sign.
    if (table == "rm3det" && !work.get("mat1").isBlank())
        sign.emplace_back("cond", "Excellent");
    return sign;
}

} // namespace

void addNewSign(const Call& call) {
    tables::Workspace& workspace = call.workspace;
    tables::Row sign;
    if (isWorkRecord(call.popfield))
        sign = fromWorkRecord(workspace, tables::aliasOf(call.popfield));
    sign.emplace_back("date", workspace.get("cfsysdate"));

    const Draw id = drawSignId(workspace);
    if (!id) {
        call.prompts().tell(id.refusal);
        return;
    }
    sign.emplace_back("sign_id", id.number);

    tables::Cursor& sign2 = workspace.cursor("sign2");
    sign2.setBuffered(false); // an earlier edit leaves the list's cursor buffered
    sign2.append(sign);
    call.run("adsign");
    if (takesNewId(call.popfield))
        workspace.set(call.popfield, id.number);
}

} // namespace pickers
