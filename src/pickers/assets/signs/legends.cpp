/*
 * Registers two pickers over the legend table and three look-ups for codes that are already in the
 * record. The pickers share their layout but treat values that the sign already has differently. A
 * look-up finds the row of its code and passes it to `pick` with the description of `getsleg`, so
 * it follows that picker's copying rules.
 */
#include "pickers/assets/signs/legends.hpp"

#include "platform/tables/text.hpp"
#include "shell/application.hpp"
#include "shell/catalog.hpp"
#include "shell/data/data_folder.hpp"
#include "shell/popups/twins.hpp"

using namespace shell;

namespace pickers {
namespace {

/// What a sign of a legend has unless somebody says otherwise.
Copies defaults() {
    // `lprice` goes into `cost`; the other columns have the same name on both sides.
    return same({"back_color", "leg_color", "size", "mattype", "type"}) + copy("cost", "lprice");
}

// Only the first code brings the defaults; the second and third bring just their descriptions and
// leave colours and size alone. Descriptions are added outside `defaults`, so they are replaced
// even where the defaults fill only blanks.
std::vector<Companion> companions(const Copies& defaults) {
    return {
        {{"sign.legend", "sign2.legend"}, defaults + copy("desc", "ldesc")},
        {{"sign.mutcd2", "sign2.mutcd2"}, {copy("desc2", "ldesc")}},
        {{"sign.mutcd3", "sign2.mutcd3"}, {copy("desc3", "ldesc")}},
    };
}

// Fills in only the defaults that the sign lacks.
Picker getsleg() {
    return {
        .name = "getsleg",
        .caption = "Select Sign MUTCD Code",
        .table = "sleg",
        .alias = "slegpop",
        .order = "slgnd",
        .columns =
            {
                {"legend", 90, "MUTCD Code"},
                {"ldesc", 250, "Description"},
                {"back_color", 50, "Back"},
                {"leg_color", 50, "Legend"},
                {"size", 75, "Size"},
                {"mattype", 100, "Material Type"},
            },
        .key = "legend",
        .variables = {at(1, "leg"), at(3, "leg"), at(2, "leg"), at(2, "mutcd")},
        .companions = companions(whenBlank(defaults())),
        .sortLabel = "Sort Codes by:",
        .sorts = {twin("&Description", "getslegd"), twin("&MUTCD Code", "getsleg")},
    };
}

// Overwrites them all.
Picker getslegd() {
    Picker picker = sortTwin(getsleg(), "getslegd", "ldesc", {"ldesc"});
    // The twin inherits companions limited to blank fields, so they are built again without that
    // limit.
    picker.companions = companions(defaults());
    return picker;
}

/// As if the code that `target` holds had been picked from the list; nothing for a code that is not there.
Program lookingUp(const std::string& target) {
    // The returned program runs after this function has ended, so it captures its own copy of
    // `target`.
    return [target](const Call& call) {
        tables::Cursor sleg2 = openTable(call.workspace, "sleg", "slgnd");
        call.application.tellFindings(sleg2);
        const tables::Value code = call.workspace.get(target);
        // The code is padded to the width of `legend` for the seek: in a field 10 wide, "R1-1" is
        // sought with six blanks after it. The row found is then compared with the code, and
        // nothing is copied unless they are equal.
        if (sleg2.seek(tables::padRight(code.text(), sleg2.field("legend").width)) &&
            sleg2.get("legend") == code)
            pick(getsleg(), call.workspace, sleg2, target);
    };
}

} // namespace

void addLegendPrograms(Catalog& catalog) {
    catalog.add(getsleg());
    catalog.add(getslegd());
    catalog.add("getsleg2", lookingUp("sign2.legend"));
    catalog.add("getsleg3", lookingUp("sign2.mutcd2"));
    catalog.add("getsleg4", lookingUp("sign2.mutcd3"));
}

} // namespace pickers
