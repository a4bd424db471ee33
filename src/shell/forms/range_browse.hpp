#pragma once

#include "platform/forms/grid/browse_window.hpp"
#include "shell/data/ranges.hpp"

namespace shell {

class vtform;

/// A browse filter form: ranges and a sort order for a maintenance form's table, then a browse window.
struct RangeBrowse {
    struct Sort {
        std::string choice;
        std::string tag;
    };

    std::string caption;
    std::vector<std::string> headings{"", "From", "To"}; ///< over the labels and the two boxes
    Ranges ranges;
    std::string always; ///< the condition that every new filter starts with
    /// The fields of the ranges, in the order in which their bounds follow it in the saved filter.
    std::vector<std::string> conditions;

    std::string sortVariable;
    std::vector<Sort> sorts;
    std::string firstSort;

    std::string dispatcher;
    bool popupsFromTextBoxesOnly = false;

    forms::BrowseOptions window;
    /// With a variable, the user is asked whether to allow editing; "No" gives `readOnlyLayout`.
    std::string editVariable;
    std::string readOnlyLayout;
};

/// A maintenance form's Browse button. Opens the filter form on that form's table, saves the filter and
/// order, and then shows the record chosen, or starts a new one when the filter left none. After Esc in the
/// browse window the form returns to the record that it showed before.
void runRangeBrowse(const RangeBrowse& browse, vtform& form);

} // namespace shell
