/*
 * Prints the table listing from filestat, for all modules or for one. The constructor first drops
 * the modules whose flag field filestat lacks, then offers the rest as choices; report looks the
 * chosen one up in the same list and turns its flag into a filter.
 */
#include "utilities/table_list.hpp"

#include "shell/reporting/report_selection.hpp"

namespace utilities {
namespace {

// An empty flag stands for all modules.
struct Module {
    std::string choice;
    std::string flag; ///< its field of `filestat`
};

class selfiles : public shell::ReportSelection {
public:
    explicit selfiles(const shell::Call& call)
        : ReportSelection(call, "SELFILES", "TBV Table Listing"), filestat_(open("filestat")) {
        // The makers supply this table, and theirs may know other modules.
        std::erase_if(modules_, [this](const Module& one) {
            // "All" has no flag and so is kept. Without this check, a choice whose field is
            // missing would put an unknown field into the filter.
            return !one.flag.empty() && !filestat_.hasField(one.flag);
        });
        setChoices({forms::group(
            "Report", option("selmod", "Select Module to Print", shell::choicesOf(modules_), "All"))});
    }

private:
    Report report() override {
        const Module module = shell::chosenOf(modules_, workspace().text("selmod"));
        const bool all = module.flag.empty();
        // "All" gives the report filestat with skipit <> 'Y'; "Signs" gives filest1 with sign =
        // 'Y'. Both are ordered by tablename.
        return {all ? "filestat" : "filest1",
                select(filestat_, all ? "skipit <> 'Y'" : module.flag + " = 'Y'", {"tablename"}),
                {{"selmod", module.choice}}};
    }

    std::vector<Module> modules_{
        {"All"},
        {"Guardrail", "guard"},
        {"Signs", "sign"},
        {"Culverts and Bridges", "culvert"},
        {"Inventory", "inventory"},
        {"Road Maintenance", "maint"},
        {"Fleet", "fleet"},
        {"Budget", "budget"},
        {"Call Log", "calls"},
    };
    tables::Cursor& filestat_;
};

} // namespace

void openTableList(const shell::Call& call) {
    shell::opens<selfiles>(call);
}

} // namespace utilities
