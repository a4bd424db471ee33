/*
 * Builds the report selection forms for roads, townships and the two code tables, and registers
 * them in the catalog. Each form sets its choices in its constructor; the base class later asks
 * `report` for a definition and the selected records. The choices travel through workspace
 * variables as the very texts shown, so the tables of orders and reports serve both to fill the
 * options and to look up what was chosen.
 */
#include "roads/reports/selections.hpp"

#include "shell/catalog.hpp"
#include "shell/reporting/report_selection.hpp"

using namespace forms;
using namespace shell;

namespace roads {
namespace {

// The status line promises both F10 and the right click, so the two calls belong together: the
// click is turned into F10.
Range withPopup(Range range, const std::string& what) {
    return range.status("Press F10 or RIGHT MOUSE CLICK for Popup of Valid " + what).rightClickTypesF10();
}

// Each range names its two bounds in the workspace, then the field of `rdmast` they limit and, for
// text, the width. The form calls this once to show the ranges and again to apply them, so it must
// give the same list each time.
Ranges roadRanges() {
    return {
        withPopup(textRange("Township I.D.", "unitb2", "unite2", "twp", 3), "Townships"),
        dateRange("Date Of Inspection", "dateb2", "datee2", "indate"),
        withPopup(textRange("Road Name", "roadnameb2", "roadnamee2", "roadname", 32), "Road Names"),
        withPopup(textRange("Route", "routeb2", "routee2", "route", 7), "Routes"),
        withPopup(textRange("Road Section", "loccodb2", "loccode2", "loccode", 10), "Road Sections"),
        textRange("Class", "classb2", "classe2", "class", 20),
        textRange("Surface Type", "typeb2", "typee2", "type", 15).startingAt("ZZZZZZZZZZ"),
        textRange("Condition", "condb2", "conde2", "cond", 1),
        withPopup(textRange("Snow Route", "srouteb2", "sroutee2", "snroute", 7), "Routes"),
        textRange("District", "distrctb2", "distrcte2", "distrct", 1),
        textRange("Road Direction", "dirb2", "dire2", "roaddir", 2),
    };
}

struct RoadOrder {
    // Shown in the form and compared again in `report`, so a changed text must also be changed
    // where it is named: "Township" in `report`, "Snow Route" in `roadReports`.
    std::string choice;
    // Most significant first: "Township" sorts by `twp`, then by `route` within a township, then
    // by `roadname`.
    std::vector<std::string> keys;
};

std::vector<RoadOrder> roadOrders() {
    return {
        {"Road Name", {"roadname"}},
        {"Route", {"route", "roadname"}},
        {"Road Section", {"loccode"}},
        {"Township", {"twp", "route", "roadname"}},
        {"Snow Route", {"snroute", "route", "roadname"}},
        {"Direction/Section/Road Section", {"roaddir", "sec", "loccode"}},
    };
}

struct RoadReport {
    std::string choice;
    std::string definition;
    std::string byTownship; ///< in its place when the order is "Township"
    std::string order;      ///< whatever order is chosen
};

// A report that gives no `byTownship` keeps its usual definition in every order.
std::vector<RoadReport> roadReports() {
    return {
        {"Detail", "Rdmast"},
        {"One Line Format", "Rdmastc"},
        {"Road Inspection Report", "Rdmasti", "Rdmastit"},
        {"Landscape Inspection Report", "Rdmsti2", "Rdmstit2"},
        {"Data Entry Form", "Rdmastde"},
        {"Snow Routes Report", "Rdmasts", {}, "Snow Route"},
        {"Custom One Line Format Report", "Rdmastc2"},
        {"Road Evaluation Report", "Rdmsti3", "Rdmstit3"},
        {"Basic Report", "Rdmast16"},
    };
}

class selrdmast : public ReportSelection {
public:
    explicit selrdmast(const Call& call)
        : ReportSelection(call, "RDMAST", "Road Master File Report Selection"), rdmast_(open("rdmast")) {
        setChoices(
            {rangeGroup(roadRanges()),
             group("Report",
                   row(option("rpt_srt2", "Report Order", choicesOf(roadOrders()), "Road Name"),
                       option("rpt_type2", "Report Type", choicesOf(roadReports()), "One Line Format")))});
        usePopups("poproadr", PopupsFrom::TextBoxes);
    }

private:
    Report report() override {
        const RoadReport type = chosenOf(roadReports(), workspace().text("rpt_type2"));
        // The report's own order comes before the user's, and must be settled first because the
        // definition depends on it. "Snow Routes Report" with "Road Name" chosen still sorts by
        // `snroute`, `route`, `roadname`. "Road Inspection Report" by "Township" prints
        // `Rdmastit`, by any other order `Rdmasti`; "Basic Report" prints `Rdmast16` either way.
        const std::string order = type.order.empty() ? workspace().text("rpt_srt2") : type.order;
        return {order == "Township" && !type.byTownship.empty() ? type.byTownship : type.definition,
                select(rdmast_, everyBound(workspace(), roadRanges()), chosenOf(roadOrders(), order).keys)};
    }

    tables::Cursor& rdmast_;
};

class seltown : public ReportSelection {
public:
    explicit seltown(const Call& call)
        : ReportSelection(call, "TOWNSHIP", "Township Master File Report Selection"), town_(open("town")) {
        setChoices({rangeGroup(ranges_),
                    group("Report", row(option("rpt_srt3", "Report Order", {"Township Name", "Township I.D."},
                                               "Township Name"),
                                        option("rpt_type3", "Report Type", {"Detail", "One Line Format"},
                                               "One Line Format")))});
        usePopups("poptown", PopupsFrom::TextBoxes);
    }

private:
    Report report() override {
        // Only the exact text of the first choice sorts by name; anything else falls to the
        // identifier. The report type below works the same way, with "Townc" as the fallback.
        const std::string key = workspace().text("rpt_srt3") == "Township Name" ? "tname" : "unit";
        return {workspace().text("rpt_type3") == "Detail" ? "Town" : "Townc",
                select(town_, everyBound(workspace(), ranges_), {key})};
    }

    // Members are initialised before the constructor's body runs, so the ranges are ready for
    // `setChoices`. The same list then limits the records in `report`.
    const Ranges ranges_{withPopup(textRange("Township", "unitb3", "unite3", "unit", 3), "Townships")};
    tables::Cursor& town_;
};

/// A code table, printed whole in the order of its codes.
struct Listing {
    std::string name;
    std::string caption;
    std::string table;
    // The field that the listing is sorted by.
    std::string code;
    std::string definition;
};

class ListingForm : public ReportSelection {
public:
    ListingForm(const Call& call, const Listing& listing)
        : ReportSelection(call, listing.name, listing.caption), listing_(listing),
          table_(open(listing.table)) {
        // With nothing to choose, the form says so in a note.
        setChoices({note("The listing holds every record of the table, in the order of the codes.")});
    }

private:
    // The empty list of conditions is what lets every record through.
    Report report() override { return {listing_.definition, select(table_, {}, {listing_.code})}; }

    Listing listing_;
    tables::Cursor& table_;
};

Program opensListing(const Listing& listing) {
    // Captures the listing by value: the program runs long after `addReportSelections` has
    // returned, when the temporary it was given is gone. A capture by reference would dangle. The
    // form in turn keeps its own copy.
    return [listing](const Call& call) {
        call.application.desktop().open(std::make_unique<ListingForm>(call, listing));
    };
}

} // namespace

void addReportSelections(Catalog& catalog) {
    catalog.add("selrdmast", opens<selrdmast>);
    catalog.add("seltown", opens<seltown>);
    catalog.add("selclass", opensListing({"WORKCODE", "Road Class Table File Report Selection", "rdclass",
                                          "class", "Rdclass"}));
    catalog.add("seltype", opensListing({"SELTYPE", "Road Surface Type Table File Report Selection", "rdtype",
                                         "type", "rdtype"}));
}

} // namespace roads
