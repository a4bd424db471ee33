#include "utilities/reindex/renumbering.hpp"

#include "platform/tables/error.hpp"
#include "roads/numbering.hpp"
#include "shell/data/data_folder.hpp"
#include "utilities/update/road_numbering.hpp"

#include <set>

using tables::Cursor;

namespace utilities {
namespace {

std::vector<tables::RecordNumber> roadsToNumber(Cursor& rdmast) {
    std::vector<tables::RecordNumber> roads;
    double lastKept = 0;
    rdmast.setOrder("recnum");
    for (rdmast.goTop(); !rdmast.eof(); rdmast.skip()) {
        const double number = rdmast.number("recnum");
        if (number == 0 || number == lastKept)
            roads.push_back(rdmast.recordNumber());
        else
            lastKept = number;
    }
    return roads;
}

/// Those of the roads, and those of history rows whose road is gone, which a new owner would inherit.
std::set<double> numbersTaken(const tables::Workspace& workspace, Cursor& rdmast) {
    std::set<double> taken;
    const auto collect = [&taken](Cursor& table) {
        for (table.goTop(); !table.eof(); table.skip())
            taken.insert(table.number("recnum"));
    };
    collect(rdmast);
    if (shell::tableExists(workspace, "rdhist")) {
        Cursor rdhist = shell::openTable(workspace, "rdhist");
        // A number that it hides could be given again.
        if (const std::vector<tables::Finding> findings = rdhist.findings(); !findings.empty())
            throw tables::Error(
                "The roads were not numbered, since their history could not be read whole.\n\n" +
                tables::sayFindings(findings));
        collect(rdhist);
    }
    return taken;
}

/// A counter may lag behind the roads, so it is drawn from until it gives a free number. Only that is saved.
void giveFreeNumber(const tables::Workspace& workspace, Cursor& rdmast, const std::set<double>& taken) {
    do {
        if (const shell::Draw draw = roads::getrdrec(workspace, rdmast); !draw)
            throw tables::Error("Some roads have no number of their own. " + draw.refusal + ".");
    } while (taken.contains(rdmast.number("recnum")));
    if (rdmast.update() != tables::Update::Saved)
        throw tables::Error("A road could not be numbered, because another user is working on it.");
}

} // namespace

void renumberRoads(const Upkeep& upkeep, const tables::Path& roadTable) {
    if (roadNumberingIsUnfinished(upkeep))
        throw tables::Error("It was cut off in an earlier update. Run System Update first.");
    Cursor rdmast(roadTable, {.files = upkeep.files});
    const std::vector<tables::RecordNumber> roads = roadsToNumber(rdmast);
    if (roads.empty())
        return;
    const std::set<double> taken = numbersTaken(upkeep.workspace, rdmast);
    rdmast.setBuffered(true);
    for (const tables::RecordNumber road : roads) {
        rdmast.goTo(road);
        giveFreeNumber(upkeep.workspace, rdmast, taken);
        upkeep.prompts.progress();
    }
}

} // namespace utilities
