/*
 * Builds the code-list pickers of the sign module from one template and adds them to the catalog.
 * `codeList` turns a table, a column and the fields it serves into a picker with a single column.
 * Five pickers are registered just as it returns them, and `getstype` and `getmanuf` change the
 * result first.
 */
#include "pickers/assets/signs/reference_pickers.hpp"

#include "shell/catalog.hpp"

using namespace shell;

namespace pickers {
namespace {

/// A list of one column, in the order of the tag that has the column's name.
Picker codeList(std::string name, const std::string& kind, std::string table, const std::string& code,
                std::vector<KeyCase> fields) {
    // One name in `code` serves as tag, column and key, so `color` orders the list, fills its
    // column and is its key. `kind` ends the caption and heads the column: "Color" gives "Select
    // Color".
    return {
        .name = std::move(name),
        .caption = "Select " + kind,
        .table = std::move(table),
        .order = code,
        .columns = {{code, 600, kind}},
        .key = code,
        .variables = std::move(fields),
    };
}

Picker getstype() {
    Picker picker = codeList("getstype", "Sign TYPE", "tabstype", "sign_type",
                             {"sign.type", "sign2.type", "sleg.type", "raw.signtype", "rrcp.signtype"});
    picker.heading = "Select Sign Type";
    // This replaces the tag `sign_type` that the template set; the column and the key remain
    // `sign_type`.
    picker.order = "type";
    return picker;
}

Picker getmanuf() {
    Picker picker = codeList("getmanuf", "Sheeting Type", "tabmanuf", "manuf",
                             {"sign.manuf", "sign2.manuf", "rrcp.manuf", "raw.manuf"});
    // The assignment replaces the template's whole column list, so `manuf` has to be named again
    // beside the lifetime.
    picker.columns = {{"manuf", 300, "Sheeting Type"}, {"lifeyears", 100, "Lifetime Expectancy (YEARS)"}};
    return picker;
}

} // namespace

void addSignReferencePickers(Catalog& catalog) {
    catalog.add(getstype());
    catalog.add(codeList("getsmatt", "Material Type", "tabmattp", "mattype",
                         {"sleg.mattype", "sign.mattype", "sign2.mattype", "raw.mattype", "rrcp.mattype"}));
    catalog.add(codeList("getcolor", "Color", "tabcolor", "color",
                         {"sign.back_color", "sign.leg_color", "sign2.back_color", "sign2.leg_color",
                          "sleg.back_color", "sleg.leg_color", "raw.leg_color", "rrcp.leg_color",
                          "raw.back_color", "rrcp.back_color"}));
    catalog.add(codeList("getmntre", "Maintenance Responsibility", "tabmntre", "owner",
                         {"sign.owner", "sign2.owner"}));
    catalog.add(
        codeList("getsuptp", "Support Type", "tabsuptp", "support", {"sign.support", "sign2.support"}));
    catalog.add(getmanuf());
    catalog.add(codeList("getsclas", "Sign Classification", "tabclass", "sign_class",
                         {"sign.sign_class", "sign2.sign_class"}));
}

} // namespace pickers
