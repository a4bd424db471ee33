#pragma once

#include "platform/forms/layout.hpp"
#include "platform/tables/workspace.hpp"

// One list of ranges gives a report, browse or import form its variables, its boxes and its filter.
namespace shell {

/// A pair of From and To variables. The type of `top` says whether it bounds a text, a number or a date.
struct Range {
    std::string label;
    std::string from;
    std::string to;
    std::string field; ///< or any expression over the table
    std::string mask;
    tables::Value top;     ///< what To starts as; From starts blank
    tables::Value openTop; ///< the To that a browse takes for no bound
    std::string fromStatus;
    std::string toStatus;
    bool rightClick = false;
    bool listed = false; ///< look-up boxes

    /// Gives the boxes their status text; To has the same unless it is given its own.
    Range& status(const std::string& text, const std::string& ofTo = {});
    /// Both boxes are look-up boxes: F10 opens a list to pick from.
    Range& lookUp();
    Range& rightClickTypesF10();
    /// For a To box that does not start at `openTop`.
    Range& startingAt(tables::Value value);
    /// For boxes that take fewer characters than the field has.
    Range& narrowedTo(int width);
};

using Ranges = std::vector<Range>;

/// In upper case, from blanks to a run of "Z".
Range textRange(std::string label, std::string from, std::string to, std::string field, int width);
/// From 0 to the mask's run of nines.
Range numberRange(std::string label, std::string from, std::string to, std::string field, std::string mask);
Range dateRange(std::string label, std::string from, std::string to, std::string field,
                tables::Date top = {9999, 12, 31});

/// Declares the variables at their open values.
void declareRanges(tables::Workspace& workspace, const Ranges& ranges);
void releaseRanges(tables::Workspace& workspace, const Ranges& ranges);

/// The rows of boxes, under a row of three headings: over the labels, From and To.
forms::Items rangeRows(const Ranges& ranges, const std::string& overLabels = {},
                       const std::string& overFrom = "From", const std::string& overTo = "To");
/// The group of the rows. On a low screen it scrolls by whole rows under its headings, and what stands beside
/// or below it stays in view.
forms::Item rangeGroup(const Ranges& ranges, const std::string& overLabels = {},
                       const std::string& overFrom = "From", const std::string& overTo = "To");

// Both filters include their bounds, and compare texts in upper case on both sides.

/// Every range takes part, even at its open values: the reports' and the import's filter.
tables::Filter everyBound(const tables::Workspace& workspace, const Ranges& ranges);
/// Only the bounds that the user has set take part, and an emptied To date is none: the browses' filter.
tables::Filter boundsSet(const tables::Workspace& workspace, const Ranges& ranges);

} // namespace shell
