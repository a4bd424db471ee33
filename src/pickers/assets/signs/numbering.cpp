/*
 * Draws the next internal id from the counter field `nextnum` and registers four programs that
 * write an id or a number into the current record of `sign` or `sign2`. The id programs go through
 * `drawSignId` and tell the user when it refuses. The number programs hand the counter, the target
 * and the prompts to `assignNumber`.
 */
#include "pickers/assets/signs/numbering.hpp"

#include "platform/tables/text.hpp"
#include "shell/catalog.hpp"

using namespace shell;

namespace pickers {
namespace {

Program assigningId(const std::string& target) {
    return [target](const Call& call) {
        call.workspace.get(target); // a missing target must not use an id up
        if (const Draw id = drawSignId(call.workspace))
            call.workspace.set(target, id.number);
        else
            call.prompts().tell(id.refusal);
    };
}

Program assigningNumber(const std::string& target) {
    return [target](const Call& call) {
        assignNumber(call.workspace, call.prompts(), {"signnum", "lastsign"}, target);
    };
}

} // namespace

Draw drawSignId(const tables::Workspace& workspace) {
    return withCounter(workspace, "signnum", [](tables::Cursor& counter) {
        const int width = counter.field("nextnum").width;
        const std::string next = counter.text("nextnum");
        // No picker lists a sign without an id, so it could never be found again.
        const std::string id = tables::isBlank(next) ? tables::str(1, width) : next;
        // A counter at 41 gives out 41 and is left at 42, while a blank one gives out 1 and is
        // left at 2.
        counter.set("nextnum", tables::str(tables::val(id) + 1, width));
        return Draw{id};
    });
}

void addSignNumbering(Catalog& catalog) {
    catalog.add("getsnum", assigningId("sign.sign_id"));
    catalog.add("getsnum2", assigningId("sign2.sign_id"));
    catalog.add("signass", assigningNumber("sign.sign_no"));
    catalog.add("signass2", assigningNumber("sign2.sign_no"));
}

} // namespace pickers
