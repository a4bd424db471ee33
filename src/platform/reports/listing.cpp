/*
 * Makes a report definition from a table's fields alone. Each field of a printable type becomes a
 * cell whose width is estimated from its type, size and caption. The sum of the widths then picks
 * the layout: columns on a portrait page, columns on a landscape page or, when even that is too
 * narrow, a card that spreads the cells over rows.
 */
#include "platform/reports/number_format.hpp"
#include "platform/reports/reports.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>

namespace reports {
namespace {

using tables::Field;
using tables::FieldType;

// Widths are in characters of ordinary text.
constexpr double acrossPortrait = 105;
constexpr double acrossLandscape = 140;
constexpr double widestText = 40;
constexpr double gap = 2;

/// Nothing for a type that the table engine carries unread.
std::optional<double> widthOf(const Field& field) {
    switch (field.type) {
    case FieldType::Character:
    case FieldType::Numeric:
    case FieldType::Float:
    case FieldType::Logical:
        return std::min<double>(field.width, widestText);
    case FieldType::Memo:
        return widestText;
    case FieldType::Date:
    case FieldType::Integer:
        return 10;
    case FieldType::Double:
    case FieldType::Currency:
    case FieldType::DateTime:
        return 20;
    }
    return std::nullopt;
}

Cell cellOf(const Field& field, double width) {
    Cell cell{.caption = tables::upper(field.name), .value = field.name};
    // The caption counts 1.2 per character: a field 3 wide with a name of 7 gets 8.4, and 10.4
    // with the gap.
    cell.width = std::max(width, 1.2 * cell.caption.size()) + gap;
    if (field.holdsNumber())
        cell.format = field.type == FieldType::Currency ? "$#,##0.00" : plainFormat(field.decimals);
    return cell;
}

double widthOf(const Row& row) {
    double width = 0;
    for (const Cell& cell : row.cells)
        width += cell.width;
    return width;
}

/// Fills the heading and then row after row; the memos follow, each on a row of its own.
void makeCard(Definition& definition, const Row& all, const std::vector<Field>& fields) {
    std::vector<Row> memos;
    Row* row = &definition.heading;
    for (const Cell& cell : all.cells) {
        // The cells were made from these same fields, so the search finds one.
        if (std::ranges::find(fields, cell.value, &Field::name)->type == FieldType::Memo) {
            // Kept aside until the loop ends: adding to the definition's rows here could move the
            // one that `row` points to.
            memos.push_back({.cells = {cell}, .optional = true});
            continue;
        }
        // With 100 filled, a cell of 12 would reach 112 and so starts a new row.
        if (widthOf(*row) + cell.width > acrossPortrait)
            row = &definition.rows.emplace_back();
        row->cells.push_back(cell);
    }
    definition.rows.insert(definition.rows.end(), memos.begin(), memos.end());
}

} // namespace

Definition listingOf(const std::vector<Field>& fields, const std::string& title) {
    Row all;
    for (const Field& field : fields)
        if (const std::optional<double> width = widthOf(field))
            all.cells.push_back(cellOf(field, *width));

    Definition definition{.name = "listing", .title = title};
    if (widthOf(all) > acrossLandscape) {
        makeCard(definition, all, fields);
    } else {
        // Worked out before the cells are moved away. A sum of 105 is still portrait, 120 is
        // landscape.
        definition.landscape = widthOf(all) > acrossPortrait;
        definition.columns = std::move(all);
    }
    return definition;
}

} // namespace reports
