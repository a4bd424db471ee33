/*
 * Turns a list of from/to ranges into workspace variables, rows of entry boxes and a record
 * filter. The builders make a range for text, numbers or dates, and the chained methods adjust it.
 * declareRanges has to run before the boxes or filters use the variables, and releaseRanges takes
 * them away again. The type of a range's top value decides how its lower bound starts and how its
 * field is compared. everyBound applies both limits of each range, while boundsSet leaves out
 * those that stand open.
 */
#include "shell/data/ranges.hpp"

#include "platform/forms/boxes.hpp"
#include "platform/tables/text.hpp"
#include "shell/data/saved_filters.hpp"

using tables::Filter;
using tables::Value;

namespace shell {
namespace {

// The lower bound starts at the lowest value of the top's type: 0, an empty date, or as many
// blanks as the mask has characters.
Value bottomOf(const Range& range) {
    switch (range.top.type()) {
    case Value::Type::Number:
        return 0;
    case Value::Type::Date:
        return tables::Date();
    default:
        return std::string(range.mask.size(), ' ');
    }
}

std::string yearMonthDay(tables::Date date) {
    return date.empty() ? "" : LZ(date.year(), 4, 0) + LZ(date.month(), 2, 0) + LZ(date.day(), 2, 0);
}

Filter comparison(const Range& range, const std::string& relation, const Value& bound) {
    switch (range.top.type()) {
    case Value::Type::Number:
        // Rounded as the user reads it: a difference of two fields is rarely exact.
        return {"VAL(STR(" + range.field + ", 20, 4)) " + relation + " ?", {bound}};
    case Value::Type::Date:
        // DTOS writes 5 March 2024 as 20240305, so text order is date order. An empty bound
        // becomes an empty text, which as a lower limit shuts nothing out.
        return {"DTOS(" + range.field + ") " + relation + " ?", {yearMonthDay(bound.date())}};
    default:
        // Both sides are put in upper case, so "main" and "MAIN" fall into the same range.
        return {"UPPER(" + range.field + ") " + relation + " ?", {tables::upper(bound.text())}};
    }
}

forms::Box boundBox(const Range& range, const std::string& variable, const std::string& status) {
    forms::Box box = forms::box(variable).mask(range.mask).status(status);
    if (range.listed)
        box.lookUp();
    return range.rightClick ? box.rightClickTypesF10() : box;
}

} // namespace

// Without a second text, both boxes show the first.
Range& Range::status(const std::string& text, const std::string& ofTo) {
    fromStatus = text;
    toStatus = ofTo.empty() ? text : ofTo;
    return *this;
}

Range& Range::lookUp() {
    listed = true;
    return *this;
}

Range& Range::rightClickTypesF10() {
    listed = true;
    rightClick = true;
    return *this;
}

// Changes top but not openTop, so an upper bound preset here still counts as a limit in boundsSet.
Range& Range::startingAt(Value value) {
    top = std::move(value);
    return *this;
}

// Mask and top change together: a width of 3 gives a top of "ZZZ", which fits the narrower box.
Range& Range::narrowedTo(int width) {
    mask = forms::upperText(width);
    return startingAt(std::string(width, 'Z'));
}

Range textRange(std::string label, std::string from, std::string to, std::string field, int width) {
    const Value top = std::string(width, 'Z');
    return {std::move(label),
            std::move(from),
            std::move(to),
            std::move(field),
            forms::upperText(width),
            top,
            top};
}

Range numberRange(std::string label, std::string from, std::string to, std::string field, std::string mask) {
    std::string nines = mask;
    // val would stop at the first comma. Without commas the mask "9,999.99" gives 9999.99, the
    // largest value that the box can take, as the top.
    std::erase(nines, ',');
    const Value top = tables::val(nines);
    return {std::move(label), std::move(from), std::move(to), std::move(field), std::move(mask), top, top};
}

Range dateRange(std::string label, std::string from, std::string to, std::string field, tables::Date top) {
    return {std::move(label), std::move(from), std::move(to), std::move(field), {}, top, top};
}

// The starting values also give the variables their types, which boundsSet looks at later.
void declareRanges(tables::Workspace& workspace, const Ranges& ranges) {
    for (const Range& range : ranges) {
        workspace.declare(range.from, bottomOf(range));
        workspace.declare(range.to, range.top);
    }
}

// Takes the same list as declareRanges, so that both names of each range are released.
void releaseRanges(tables::Workspace& workspace, const Ranges& ranges) {
    for (const Range& range : ranges) {
        workspace.release(range.from);
        workspace.release(range.to);
    }
}

forms::Items rangeRows(const Ranges& ranges, const std::string& overLabels, const std::string& overFrom,
                       const std::string& overTo) {
    using namespace forms;
    Items rows{row(columnHeading(overFrom, overLabels), columnHeading(overTo))};
    // The label goes on the from box alone; the to box beside it belongs to the same row.
    for (const Range& range : ranges)
        rows.push_back(row(boundBox(range, range.from, range.fromStatus).caption(range.label),
                           boundBox(range, range.to, range.toStatus)));
    return rows;
}

forms::Item rangeGroup(const Ranges& ranges, const std::string& overLabels, const std::string& overFrom,
                       const std::string& overTo) {
    return forms::scrolling(forms::group("Ranges", rangeRows(ranges, overLabels, overFrom, overTo)));
}

// Bounds that were left as they started are applied too. A numeric range starting at 0 therefore
// drops a record with -5, which boundsSet would keep.
Filter everyBound(const tables::Workspace& workspace, const Ranges& ranges) {
    Filter filter;
    for (const Range& range : ranges) {
        filter &= comparison(range, ">=", workspace.get(range.from));
        filter &= comparison(range, "<=", workspace.get(range.to));
    }
    return filter;
}

Filter boundsSet(const tables::Workspace& workspace, const Ranges& ranges) {
    Filter filter;
    for (const Range& range : ranges) {
        const Value from = workspace.get(range.from);
        const Value to = workspace.get(range.to);
        // A number limits from below only when it is above 0, and other types only when they are
        // not blank, so an untouched lower bound adds no condition.
        if (from.type() == Value::Type::Number ? from.number() > 0 : !from.isBlank())
            filter &= comparison(range, ">=", from);
        // An upper bound equal to openTop, or an empty date, means no limit. For a text range of
        // width 3, "ZZZ" adds nothing while "M" adds a condition.
        if (to != range.openTop && to != tables::Date())
            filter &= comparison(range, "<=", to);
    }
    return filter;
}

} // namespace shell
