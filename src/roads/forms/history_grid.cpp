/*
 * Shows the history rows of one road and keeps the order and widths of the columns in a file
 * between uses. `followRoad` narrows the cursor to a road, while `gridorder` and `gridsave` load
 * and store the columns by way of a `Layout`. Its two lists are indexed by the column's place in
 * `historyColumns`, not by its place on the screen. The layout taken at construction is both the
 * fallback for a stored one and the measure of whether that one can be used.
 */
#include "roads/forms/history_grid.hpp"

#include "platform/forms/desktop/desktop.hpp"
#include "platform/forms/form.hpp"
#include "platform/tables/error.hpp"
#include "roads/tables.hpp"

#include <QHeaderView>
#include <QMenu>

#include <algorithm>

namespace roads {
namespace {

/// In the current folder.
constexpr auto layoutFile = "ROADGRID.mem";
constexpr double widestColumn = 10'000;
/// A key that no row has. Rows may carry 0, but they belong to no road.
constexpr double noRoad = -1;

// The result of `find` is dereferenced unchecked, so a name added here must be a field in the
// declaration of `rdhist`.
std::vector<forms::Column> historyColumns() {
    std::vector<forms::Column> columns;
    for (const char* field : {"date", "adt", "accident", "inspector", "project", "comments"})
        columns.push_back({.field = field, .heading = rdhistTable().find(field)->caption});
    return columns;
}

std::string positionVariable(int column) {
    return "rdgridO" + std::to_string(column + 1);
}

std::string widthVariable(int column) {
    return "rdgridW" + std::to_string(column + 1);
}

/// 0 for a number that can be neither a position nor a width.
int measure(const tables::Value& stored) {
    // The range is tested before the cast, as converting a double that does not fit an int is
    // undefined. 120.7 becomes 120; 0, -5 and 20,000 all become 0.
    return stored.number() >= 1 && stored.number() <= widestColumn ? static_cast<int>(stored.number()) : 0;
}

} // namespace

// `starting_` is taken once the base class has its columns and before the user can move any.
roaddet::roaddet(forms::Form& form, tables::Cursor& rdhist, const std::function<void(Bar)>& gridpop)
    : Grid(form, rdhist, "rdhist", historyColumns()), form_(form), rdhist_(rdhist),
      GridPopup(new QMenu(this)), starting_(shownLayout()) {
    allowEditing();
    setVisibleRows(8);
    horizontalHeader()->setSectionsMovable(true);

    // The actions hold copies of `gridpop` and of the bar, since the menu is used after the
    // constructor has returned.
    for (const auto& [caption, bar] : {std::pair{"&Add History Row", Bar::Add},
                                       {"&Remove History Row", Bar::Remove},
                                       {"&Duplicate History Row", Bar::Duplicate}})
        GridPopup->addAction(caption, this, [&form, gridpop, chosen = bar] {
            form.desktop().guarded([&] { gridpop(chosen); });
        });
    onShortcutMenu = [this](QPoint place) { showGridPopup(place); };
}

void roaddet::followRoad(double recnum) {
    // `road_` starts empty, so the first call goes through even for road 0. Later calls with an
    // unchanged number stop here; without that, each refresh of the form would send the user back
    // to the first row.
    if (std::exchange(road_, recnum) == recnum)
        return;
    rdhist_.setKeyRange(recnum == 0 ? noRoad : recnum);
    rdhist_.goTop();
}

void roaddet::showGridPopup(QPoint place) {
    if (!form_.editable())
        return;
    // Adding works in an empty grid, but the bars after the first act on the current row and are
    // dimmed without one.
    const QList<QAction*> bars = GridPopup->actions();
    for (QAction* onRow : bars.mid(1))
        onRow->setEnabled(hasCurrentRow());
    GridPopup->popup(place);
    GridPopup->setActiveAction(bars.front());
}

roaddet::Layout roaddet::shownLayout() const {
    Layout layout;
    for (int column = 0; column < model()->columnCount(); ++column) {
        // `visualIndex` counts from 0 and a stored position from 1, which leaves 0 free for
        // `measure` to mark a bad value.
        layout.positions.push_back(horizontalHeader()->visualIndex(column) + 1);
        layout.widths.push_back(columnWidth(column));
    }
    return layout;
}

roaddet::Layout roaddet::storedLayout() const {
    Layout layout;
    try {
        tables::Variables stored;
        stored.restore(tables::resolvePath(layoutFile));
        for (int column = 0; column < model()->columnCount(); ++column) {
            layout.positions.push_back(measure(stored.get(positionVariable(column))));
            layout.widths.push_back(measure(stored.get(widthVariable(column))));
        }
    } catch (const tables::Error&) {
        return starting_;
    }
    // The positions must be the starting ones in some order: 2, 1, 3, 4, 5, 6 passes, but 1, 1, 3,
    // 4, 5, 6 does not, nor does a list with a 0 from `measure`. `gridorder` relies on this when
    // it uses them as section indexes.
    const bool sound = std::ranges::is_permutation(layout.positions, starting_.positions) &&
                       std::ranges::min(layout.widths) > 0;
    return sound ? layout : starting_;
}

void roaddet::gridorder() {
    const Layout layout = storedLayout();
    QHeaderView& header = *horizontalHeader();
    // Each step swaps a column with whatever stands in its place. Since no two positions are
    // equal, a later swap never moves a column already placed. With positions 3, 1, 2 the order on
    // screen goes from 0, 1, 2 to 2, 1, 0, then to 1, 2, 0, and the last step changes nothing.
    for (int column = 0; column < header.count(); ++column)
        header.swapSections(header.visualIndex(column), layout.positions[column] - 1);
    for (int column = 0; column < header.count(); ++column)
        setColumnWidth(column, layout.widths[column]);
}

void roaddet::gridsave() const {
    const Layout layout = shownLayout();
    tables::Variables stored;
    for (int column = 0; column < model()->columnCount(); ++column) {
        stored.set(positionVariable(column), layout.positions[column]);
        stored.set(widthVariable(column), layout.widths[column]);
    }
    stored.save(tables::resolvePath(layoutFile), "rdgrid");
}

} // namespace roads
