#pragma once

#include "platform/forms/grid/column.hpp"
#include "shell/call.hpp"
#include "shell/popups/copies.hpp"
#include "shell/popups/names.hpp"

namespace shell {

/// One case of a picker's key rule. As it stands it gives the key to the target. Whether that is a field or
/// a variable follows from its name alone: one with an alias is a field.
struct KeyCase {
    KeyCase(const char* whole) : targets(whole) {}
    KeyCase(const NameTest& test) : targets(test) {}

    Names targets;
    std::string column; ///< handed back in place of the key
    bool writesTarget = true;
    Copies further;
};

/// The target gets another column than the key.
KeyCase giving(const NameTest& target, std::string column, Copies further = {});
/// The target gets the key, and further variables are set.
KeyCase also(const NameTest& target, Copies further);
/// These are set, and the target is not.
KeyCase instead(const NameTest& target, Copies copies);

/// Made after the key for the first entry that names the target.
struct Companion {
    Names targets;
    Copies copies;
};

/// The rows that a picker lists: a fixed condition, or one worked out from settings and the caller's records.
struct Listing {
    Listing() = default;
    Listing(const char* condition) : filter([fixed = tables::Filter(condition)](auto&) { return fixed; }) {}
    Listing(tables::Filter (*filter)(const tables::Workspace&)) : filter(filter) {}

    std::function<tables::Filter(const tables::Workspace&)> filter;
};

/// Exactly one of its effects is set.
struct PickerButton {
    std::string caption;
    std::string order;
    std::string twin;
    Listing listing;
    Program action;
};

/// Sorts the list by a tag, and goes to its first row.
PickerButton resort(std::string caption, std::string order);
/// Closes the picker and opens that twin for the same target; in that twin itself it sorts by `ownOrder`.
PickerButton twin(std::string caption, std::string picker);
PickerButton refilter(std::string caption, Listing listing);
/// Runs `action` with the list's cursor open under the picker's alias, then closes without a pick.
PickerButton adding(std::string caption, Program action);

/// A modal list over one table of the data folder. Choosing a row writes its key to the caller's target.
struct Picker {
    std::string name;
    std::string caption;
    std::string heading; ///< the caption, when empty
    bool maximised = false;

    std::string table;
    std::string alias;    ///< the table's name, when empty
    std::string order;    ///< a tag; stored order when empty
    std::string ownOrder; ///< of its own sort button; `order` when empty
    Listing listing;
    std::vector<forms::Column> columns;

    std::string key;
    /// The key rule, tried in order: names of variables by their fragments, and the odd field by its name.
    std::vector<KeyCase> variables;
    /// Whether a target that no case names gets the key.
    bool defaultWrite = true;
    std::vector<Companion> companions;

    std::string sortLabel = "Sort by:";
    std::vector<PickerButton> sorts;
    std::vector<PickerButton> buttons;
    std::string instruction;
    /// A line of display-only text below the list.
    std::function<std::string(const tables::Workspace&)> remark;
    /// Run on a right click, with the list's cursor open under the picker's alias and on that row.
    Program editor;
};

/// The key step and the companion step, for the row on which `chosen` stands.
void pick(const Picker& picker, tables::Workspace& workspace, const tables::Cursor& chosen,
          const std::string& popfield);

/// Opens the picker, and returns when it and any twins that it led to have closed.
void runPicker(const Picker& picker, const Call& call);

} // namespace shell
