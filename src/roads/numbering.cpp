#include "roads/numbering.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/data_folder.hpp"

#include <algorithm>
#include <map>

using shell::Draw;
using tables::Cursor;
using tables::Update;

namespace roads {
namespace {

/// The most that `recnum` holds, in the counter as in a road.
constexpr double fullCounter = 9'999'999;

/// New numbers by old ones.
using Renumbering = std::map<double, double>;

/// A counter at 0 must not hand out the mark of a road without a number.
double firstFree(const Cursor& counter) {
    return std::max(counter.number("recnum"), 1.0);
}

/// Takes all numbers below `next` from the counter.
Draw advance(Cursor& counter, double next) {
    if (next > fullCounter)
        return {.refusal = "No number can be assigned: the counter rdrec is full"};
    counter.set("recnum", next);
    return {};
}

/// Numbers given over a table that hides some of its records could repeat theirs.
Cursor openBuffered(const tables::Workspace& workspace, std::string_view table) {
    Cursor cursor = shell::openTable(workspace, table);
    if (const std::vector<tables::Finding> findings = cursor.findings(); !findings.empty())
        throw tables::Error("The roads cannot be numbered.\n\n" + tables::sayFindings(findings));
    cursor.setBuffered(true);
    return cursor;
}

Renumbering numberRoads(Cursor& rdmast, double& next) {
    Renumbering renumbering;
    for (; !rdmast.eof(); rdmast.skip(), ++next) {
        if (const double old = rdmast.number("recnum"); old != 0)
            renumbering.emplace(old, next);
        rdmast.set("recnum", next);
    }
    return renumbering;
}

/// Rows that have lost their road would fall to whichever road is given their number, now or later. Those
/// move, together, to a number that no road gets.
void carryHistory(Cursor& rdhist, Renumbering renumbering, double first, double& next) {
    for (; !rdhist.eof(); rdhist.skip()) {
        const double old = rdhist.number("recnum");
        if (!renumbering.contains(old) && old >= first)
            renumbering.emplace(old, next++);
        if (const auto found = renumbering.find(old); found != renumbering.end())
            rdhist.set("recnum", found->second);
    }
}

Draw renumber(const tables::Workspace& workspace, Cursor& counter) {
    const double first = firstFree(counter);
    double next = first;
    std::vector<Cursor> changed;
    Renumbering renumbering = numberRoads(changed.emplace_back(openBuffered(workspace, "rdmast")), next);
    if (shell::tableExists(workspace, "rdhist"))
        carryHistory(changed.emplace_back(openBuffered(workspace, "rdhist")), std::move(renumbering), first,
                     next);

    if (!std::ranges::all_of(changed, [](Cursor& table) { return table.checkUpdate() == Update::Saved; }))
        return {.refusal = "The roads cannot be numbered while another user is working on them"};
    Draw draw = advance(counter, next);
    for (Cursor& table : changed)
        if (draw && table.update(tables::Conflict::Overwrite) != Update::Saved)
            throw tables::Error("The numbering of the roads stopped at a locked record of " +
                                tables::pathText(table.path()));
    return draw;
}

} // namespace

Draw getrdrec(const tables::Workspace& workspace, Cursor& rdmast) {
    double number = 0;
    Draw draw = shell::withCounter(workspace, "rdrec", [&number](Cursor& counter) {
        number = firstFree(counter);
        return advance(counter, number + 1);
    });
    if (draw) {
        rdmast.set("recnum", number);
        draw.number = tables::fixed(number, 0);
    }
    return draw;
}

Draw assrdrec(const tables::Workspace& workspace) {
    if (!shell::tableExists(workspace, "rdmast"))
        return {};
    return shell::withCounter(workspace, "rdrec",
                              [&workspace](Cursor& counter) { return renumber(workspace, counter); });
}

} // namespace roads
