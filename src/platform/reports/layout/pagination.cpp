/*
 * Runs a definition over its records and returns finished pages. The reader steps through the
 * records, and values are always asked of the one it stands on; `Bands` makes a band of them and
 * `Flow` finds it a page. Totals for the group and the whole report grow alongside, and are placed
 * when a group or the run ends. Footers come last, once the number of pages is known.
 */
#include "platform/reports/layout/flow.hpp"
#include "platform/reports/number_format.hpp"
#include "platform/reports/reader.hpp"
#include "platform/tables/text.hpp"

#include <algorithm>
#include <map>

namespace reports {
namespace {

using tables::Value;

// US Letter in points, 72 to the inch; a portrait page leaves a body of 540 by 706.
constexpr QSizeF letter(612, 792);
constexpr double margin = 36;
constexpr double footerHeight = 14;
constexpr double cardGap = 9;

void append(Band& band, Band more) {
    band.insert(band.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
}

struct Totals {
    int records = 0;
    // Keyed by the cell's address in the definition, so a copy of a cell would not find its sum.
    std::map<const Cell*, double> sums;
};

/// One run of a definition over its source.
class Paginator {
public:
    // The members are built in the order of their declaration, and each step needs the ones
    // before: `bands_` the width of `body_`, and `flow_`, which draws the first page's header at
    // once, the reader and the bands.
    Paginator(const Definition& definition, const Source& source)
        : definition_(definition), reader_(definition, source),
          paper_(definition.landscape ? letter.transposed() : letter),
          body_(margin, margin, paper_.width() - 2 * margin, paper_.height() - 2 * margin - footerHeight),
          bands_(body_.width()), flow_(body_, pageHeader()) {
        std::ranges::copy_if(definition.valueCells(), std::back_inserter(totalled_), &Cell::totalled);
    }

    // Good for one call, since `takePages` moves the pages out.
    Pages run() {
        reader_.forEachRecord([this] { placeRecord(); });
        // No further record comes to close the last group.
        endGroup();
        if (!definition_.group.empty())
            flow_.skip(cardGap);
        placeTotals("Report total", reportTotals_);

        Pages pages{QString::fromStdString(definition_.title), paper_, flow_.takePages()};
        int number = 0;
        for (Drawing& page : pages.drawings)
            page.add(bands_.pageFooter(definition_.title, ++number, pages.count()).drawing,
                     body_.bottomLeft());
        return pages;
    }

private:
    bool isList() const { return !definition_.columns.cells.empty(); }

    Band pageHeader() const {
        Band header{
            bands_.pageHeader({reader_.owner(), reader_.date(), reader_.title(), reader_.subtitle()})};
        if (isList())
            append(header, bands_.columnHeads(definition_.columns));
        return header;
    }

    // One value per cell in the same order, blanks included, because `Bands` pairs them by index.
    Bands::Values valuesOf(const std::vector<Cell>& cells) const {
        Bands::Values values;
        values.reserve(cells.size());
        for (const Cell& cell : cells)
            values.push_back(reader_.value(cell.value));
        return values;
    }

    std::string textOf(const std::string& expression) const {
        return tables::trim(reader_.value(expression).display());
    }

    void placeRecord() {
        // An unset `groupKey_` differs from any value, so the first record begins a group.
        // Neighbours are compared, so a value that returns later begins another group.
        if (!definition_.group.empty() && reader_.value(definition_.group.front().value) != groupKey_) {
            beginGroup();
        } else {
            const Band band = recordBand();
            flow_.makeRoomFor(band);
            flow_.place(band);
        }
        if (!isList())
            flow_.skip(cardGap);
        // Counted after the group change, which prints and clears the old totals. With keys A, A,
        // B, the third record first brings out A's total of 2 records and then counts as B's
        // first.
        count(groupTotals_);
        count(reportTotals_);
    }

    Band recordBand() const {
        Band band;
        if (isList())
            band = bands_.line(definition_.columns, valuesOf(definition_.columns.cells));
        if (!definition_.heading.cells.empty())
            append(band, bands_.cardHeading(definition_.heading, valuesOf(definition_.heading.cells)));
        for (const Row& row : definition_.rows) {
            const Bands::Values values = valuesOf(row.cells);
            if (row.optional && std::ranges::all_of(values, &Value::isBlank))
                continue;
            // In the same band as its row, and after the check above, so a row left out takes its
            // subheading with it.
            if (!row.section.empty())
                band.push_back(bands_.section(row.section));
            append(band, bands_.cardRow(row, values));
        }
        append(band, pictureBand());
        return band;
    }

    Band pictureBand() const {
        std::vector<CaptionedPicture> pictures;
        for (const PictureSource& picture : definition_.pictures) {
            const std::string file = textOf(picture.file);
            // An empty name stays an empty path, by which `Bands::pictures` knows that there is no
            // file.
            pictures.push_back(
                {file.empty() ? tables::Path() : tables::resolvePath(file), textOf(picture.caption)});
        }
        return bands_.pictures(pictures, isList() ? 4 : 2);
    }

    /// Places the heading together with the first record, so that it never ends a page.
    void beginGroup() {
        // Must come before the key changes, while `groupTotals_` and the reminder still belong to
        // the group that ends.
        endGroup();
        groupKey_ = reader_.value(definition_.group.front().value);
        std::string name;
        for (const Cell& cell : definition_.group)
            name += textOf(cell.value) + "  ";
        name =
            definition_.group.front().caption + ": " + (tables::isBlank(name) ? "none" : tables::trim(name));

        Band band{bands_.groupHeading(name)};
        append(band, recordBand());
        flow_.makeRoomFor(band);
        // Set between the two calls on purpose. A page begun by `makeRoomFor` opens with the real
        // heading and needs no "(continued)" above it, while a page begun inside `place` does.
        flow_.setReminder({bands_.groupHeading(name + " (continued)")});
        flow_.place(band);
    }

    // Does nothing when no group was begun, so `run` can call it for ungrouped reports and for
    // those without records. The reminder is cleared after the total is placed, so a total that
    // moves to a new page still stands under its group's heading.
    void endGroup() {
        if (!groupKey_)
            return;
        placeTotals(definition_.group.front().caption + " total", groupTotals_);
        flow_.setReminder({});
        groupTotals_ = {};
    }

    void count(Totals& totals) const {
        ++totals.records;
        for (const Cell* cell : totalled_)
            totals.sums[cell] += reader_.value(cell->value).number();
    }

    void placeTotals(const std::string& label, Totals& totals) {
        const Band band = isList() ? listTotals(label, totals) : cardTotals(label, totals);
        flow_.makeRoomFor(band);
        flow_.place(band);
    }

    // `totals` is not const because looking up a cell that was never counted adds it with 0, which
    // is what a report without records prints.
    Band listTotals(const std::string& label, Totals& totals) const {
        Bands::Values values;
        for (const Cell& cell : definition_.columns.cells)
            values.push_back(cell.totalled ? Value(totals.sums[&cell]) : Value());
        const std::string count = formatNumber(totals.records, "#,##0");
        return bands_.totalLine(definition_.columns, label + "  –  " + definition_.counted + ": " + count,
                                values);
    }

    // Set like a card's heading: the label has twice the width of the others, so with one totalled
    // cell a page of 540 is divided into 270, 135 and 135.
    Band cardTotals(const std::string& label, Totals& totals) const {
        Row row{{{.width = 2}, {.caption = definition_.counted, .format = "#,##0"}}};
        Bands::Values values{label, totals.records};
        for (const Cell* cell : totalled_) {
            row.cells.push_back({.caption = cell->caption, .format = cell->format});
            values.emplace_back(totals.sums[cell]);
        }
        return bands_.cardHeading(row, values);
    }

    // Held by reference, and its cells by pointer in `totalled_` and the sums, so it must outlive
    // the run.
    const Definition& definition_;
    Reader reader_;
    QSizeF paper_;
    QRectF body_;
    Bands bands_;
    Flow flow_;
    std::vector<const Cell*> totalled_;
    std::optional<Value> groupKey_;
    Totals groupTotals_;
    Totals reportTotals_;
};

} // namespace

Pages paginate(const Definition& definition, const Source& source) {
    return Paginator(definition, source).run();
}

} // namespace reports
