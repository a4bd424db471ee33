#pragma once

#include "platform/forms/grid/grid.hpp"

#include <optional>

class QMenu;

namespace roads {

/// The history grid: the rows of one road at a time, in columns that the user may move and widen.
class roaddet : public forms::Grid {
public:
    /// The bars of the shortcut menu.
    enum class Bar { Add = 1, Remove, Duplicate };

    /// `rdhist` is in the order `recnum`. A choice in the shortcut menu goes to `gridpop`.
    roaddet(forms::Form& form, tables::Cursor& rdhist, const std::function<void(Bar)>& gridpop);

    /// Keeps the grid to the rows of the road with this number; a road without one has none.
    void followRoad(double recnum);
    /// Drops the shortcut menu down at this screen position, but only while the form is adding or editing.
    void showGridPopup(QPoint place);

    /// Restores the columns from `ROADGRID`, or to how they start when that is missing or damaged.
    void gridorder();
    void gridsave() const;

private:
    struct Layout {
        std::vector<int> positions; ///< by column, from 1 for the leftmost
        std::vector<int> widths;
    };

    Layout shownLayout() const;
    Layout storedLayout() const;

    forms::Form& form_;
    tables::Cursor& rdhist_;
    QMenu* GridPopup;
    Layout starting_;
    std::optional<double> road_;
};

} // namespace roads
