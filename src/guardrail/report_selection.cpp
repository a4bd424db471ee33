/*
 * Lets the user narrow, sort and lay out the guardrail report, then puts the report together.
 * selguard builds its controls from reportRanges() and orders(), and report() calls the same two
 * functions again to read the choices back. Both must therefore give the same lists each time. The
 * outcome is a layout name, a selection of `guard` records and a title.
 */
#include "guardrail/report_selection.hpp"

#include "shell/reporting/report_selection.hpp"

using namespace forms;
using namespace shell;

namespace guardrail {
namespace {

// An expression and not a stored field. The Total Feet range and the Total Feet order both use it,
// so they agree on what a total is.
constexpr auto totalFeet = "endfeet - begfeet";

// Each row ties two dialog variables, the lower and the upper bound, to a field or expression of
// `guard`. The one list both draws the boxes and makes the filter, so a row added here takes
// effect in both.
Ranges reportRanges() {
    const std::string popup = "Press F10 for Popup of Valid ";
    return {
        textRange("Township I.D.", "unitb6", "unite6", "unit", 3).status(popup + "Townships").lookUp(),
        textRange("Route", "routeb6", "routee6", "route_no", 7).status(popup + "Routes").lookUp(),
        textRange("Road Name", "roadnameb6", "roadnamee6", "road_name", 32)
            .status(popup + "Road Names")
            .lookUp(),
        numberRange("Log Point", "logpointb6", "logpointe6", "log_point", "999.9999"),
        textRange("Material", "materialb6", "materiale6", "material", 18)
            .status(popup + "Materials")
            .lookUp(),
        textRange("Rail Type", "railtypeb6", "railtypee6", "railtype", 5),
        textRange("Height", "heightb6", "heighte6", "height", 5),
        textRange("Offset", "offsetb6", "offsete6", "offset", 5),
        textRange("Custom Code", "codeb6", "codee6", "code", 5),
        numberRange("Total Feet", "totfeetb6", "totfeete6", totalFeet, "9,999,999.99"),
        textRange("Guardrail #", "guardnob6", "guardnoe6", "guard_no", 20)
            .status(popup + "Guardrails")
            .lookUp(),
    };
}

struct Order {
    std::string choice;
    std::vector<std::string> keys;
    std::string by; ///< how the report's title ends
};

// The choice is the text shown in the dialog and also what chosenOf finds the order by. Later keys
// settle ties: two guardrails of the same material follow each other by route, then by log point.
std::vector<Order> orders() {
    // Rounded, so that totals which read the same sort as the same.
    const std::string total = std::string("VAL(STR(") + totalFeet + ", 14, 2))";
    // Totals of 10.001 and 10.004 both become 10.00, and are then sorted by route and log point.
    return {
        {"Route/Log Point", {"route_no", "log_point"}, "R o u t e / L o g   P o i n t"},
        {"Material", {"material", "route_no", "log_point"}, "M a t e r i a l"},
        {"Rail Type", {"railtype", "route_no", "log_point"}, "Ra i l   T y p e"},
        {"Total Feet", {total, "route_no", "log_point"}, "T o t a l   F e e t"},
        {"Guardrail Number", {"guard_no"}, "G u a r d r a i l   N u m b e r"},
    };
}

class selguard : public ReportSelection {
public:
    explicit selguard(const Call& call)
        : ReportSelection(call, "GUARD", "Guardrail Master File Report Selection"), guard_(open("guard")) {
        const std::vector<std::string> conditions{"ALL",  "Excellent", "Good", "Fair",
                                                  "Poor", "Replace",   " ",    "Unknown"};
        setChoices(
            {beside(
                rangeGroup(reportRanges()),
                group("Report", option("condlst", "Condition", conditions, "ALL").wide(),
                      option("rpt_srt6", "Report Order", choicesOf(orders()), "Route/Log Point").wide(),
                      option("rpt_type6", "Report Type", {"Complete", "One Line Format"}, "One Line Format")
                          .wide(),
                      option("prtpic", "Print Pictures?", {"Yes", "No"}, "No").wide()))},
            Spreadsheet::None);
        // Supplies the popups that the status lines of reportRanges() promise on F10.
        usePopups("tbvdpop");
        // Here Esc is kept from leaving: only the Exit button does.
        escapeCancels(false);
    }

private:
    Report report() override {
        tables::Filter where = everyBound(workspace(), reportRanges());
        // Compares only as many characters as the choice has: "Good" asks for LEFT(cond, 4) =
        // "Good". The choice of a single space asks for records whose condition begins with a
        // space. "ALL" adds no condition, so the ranges alone decide.
        if (const std::string condition = workspace().get("condlst").text(); condition != "ALL")
            where &= {"LEFT(cond, ?) = ?", {int(condition.size()), condition}};

        const Order order = chosenOf(orders(), workspace().text("rpt_srt6"));
        // Two choices make up the layout name: a complete report with pictures is "Guardp", a
        // one-line report without them "Guard1l". Whatever is not "Complete" gets the one-line
        // layout.
        const std::string type = workspace().text("rpt_type6") == "Complete" ? "Guard" : "Guard1l";
        return {type + (workspace().text("prtpic") == "Yes" ? "p" : ""),
                select(guard_, where, order.keys),
                {{"rname", "G u a r d r a i l   R e p o r t   b y   " + order.by}}};
    }

    tables::Cursor& guard_;
};

} // namespace

void openReportSelection(const Call& call) {
    opens<selguard>(call);
}

} // namespace guardrail
