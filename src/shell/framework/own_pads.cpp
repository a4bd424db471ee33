/*
 * Supplies the module's own pads as plain data and derives from them the program names that menus
 * need. Both functions build their result afresh on each call, so callers may change what they
 * get. A bar added to the table reaches menuPrograms() without further work.
 */
#include "shell/framework/own_pads.hpp"

namespace shell {

std::vector<OwnPad> ownPads() {
    // A bar that names no kind is a Tool, such as the import among the forms of Data Entry, and so
    // isn't offered as a document.
    return {
        {"&Data Entry",
         {
             {"Guardrail File Form", "guard", Opens::Form},
             {"Road Master File Form", "vtroad", Opens::Form},
             {"Road Class Table File Form", "rdclass", Opens::Form},
             {"Road Surface Type Master File", "rdtype", Opens::Form},
             {"Township Master File Form", "vttown", Opens::Form},
             {"Import Guardrail Records", "impguard"},
         }},
        {"&Maintenance",
         {
             {"Assign Guardrail Numbers", "assgrdno"},
             {"Reverse GEO-CODE Guardrail Records", "getdadd"},
             {"Create Records in Guardrail Master File from Pictures", "getpicsd"},
         }},
        {"&Reports",
         {
             {"Guardrail Master File Reports", "selguard", Opens::Report},
             {"Road Master File Reports", "selrdmast", Opens::Report},
             {"Road Class Table File Listing", "selclass", Opens::Report},
             {"Road Surface Type Table File Listing", "seltype", Opens::Report},
             {"Township Master File Reports", "seltown", Opens::Report},
         }},
        {"&System",
         {
             {"Index Data Files", "tbvdidx"},
             {"System Variables", "vtsysvar"},
             {"Export Tables to Excel", "dbxexcel"},
             {"Scan and Repair Data Files", "Vezediver"},
             {"Print List of TBV Tables", "selfiles", Opens::Report},
             {"Run System Update", "updtbvd"},
         }},
    };
}

// The printing programs come first because no own pad lists them. With the 20 bars above, that
// gives 23 names; duplicates would be kept.
std::vector<std::string> menuPrograms() {
    std::vector<std::string> names{printProgram, reportDialogProgram, printSetupProgram};
    for (const OwnPad& pad : ownPads())
        for (const OwnBar& bar : pad.bars)
            names.push_back(bar.program);
    return names;
}

} // namespace shell
