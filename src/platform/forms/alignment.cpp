#include "platform/forms/alignment.hpp"

#include <QGridLayout>
#include <QGroupBox>

#include <algorithm>

namespace forms {
namespace {

int widestFirstLabel(const QGridLayout& grid) {
    int widest = 0;
    for (int row = 0; row < grid.rowCount(); ++row)
        if (QLayoutItem* first = grid.itemAtPosition(row, 0); first && first != grid.itemAtPosition(row, 1))
            widest = std::max(widest, first->widget()->sizeHint().width());
    return widest;
}

} // namespace

Item aligned(const Item& groups) {
    return {[groups](Form& form) {
        Piece piece = groups.build(form);
        std::vector<QGridLayout*> grids;
        int widest = 0;
        for (const QGroupBox* group : piece.widget->findChildren<QGroupBox*>()) {
            grids.push_back(static_cast<QGridLayout*>(group->layout()));
            widest = std::max(widest, widestFirstLabel(*grids.back()));
        }
        for (QGridLayout* grid : grids)
            grid->setColumnMinimumWidth(0, widest);
        return piece;
    }};
}

} // namespace forms
