/*
 * Builds the parts of a picker's declaration and carries out a pick. pick() looks up the key case
 * and the companion for the target, gathers their writes in one Pick and applies them together at
 * the end.
 */
#include "shell/popups/picker.hpp"

#include <algorithm>

namespace shell {
namespace {

// The order of the cases matters, as the first match wins. The result points into `cases` and is
// valid while that vector is unchanged.
template <class Case>
const Case* firstFor(const std::vector<Case>& cases, const std::string& popfield) {
    const auto found =
        std::ranges::find_if(cases, [&](const Case& one) { return one.targets.matches(popfield); });
    return found == cases.end() ? nullptr : &*found;
}

} // namespace

KeyCase giving(const NameTest& target, std::string column, Copies further) {
    KeyCase keyCase(target);
    keyCase.column = std::move(column);
    keyCase.further = std::move(further);
    return keyCase;
}

KeyCase also(const NameTest& target, Copies further) {
    return giving(target, {}, std::move(further));
}

// Turns off the write of the target itself, so the copies take its place.
KeyCase instead(const NameTest& target, Copies copies) {
    KeyCase keyCase = also(target, std::move(copies));
    keyCase.writesTarget = false;
    return keyCase;
}

PickerButton resort(std::string caption, std::string order) {
    return {.caption = std::move(caption), .order = std::move(order)};
}

PickerButton twin(std::string caption, std::string picker) {
    return {.caption = std::move(caption), .twin = std::move(picker)};
}

PickerButton refilter(std::string caption, Listing listing) {
    return {.caption = std::move(caption), .listing = std::move(listing)};
}

PickerButton adding(std::string caption, Program action) {
    return {.caption = std::move(caption), .action = std::move(action)};
}

void pick(const Picker& picker, tables::Workspace& workspace, const tables::Cursor& chosen,
          const std::string& popfield) {
    Pick writes(workspace, chosen, popfield);
    const KeyCase* keyCase = firstFor(picker.variables, popfield);
    // A matching key case overrides `defaultWrite`, and its column, if given, replaces the
    // picker's key. This write goes first so that the copies below can read it.
    if (keyCase ? keyCase->writesTarget : picker.defaultWrite)
        writes.set(popfield, chosen.get(keyCase && !keyCase->column.empty() ? keyCase->column : picker.key));
    // A key case is meant for a variable; a field whose name happens to fit it gets the key alone.
    if (keyCase && tables::aliasOf(popfield).empty())
        makeCopies(keyCase->further, writes);
    if (const Companion* companion = firstFor(picker.companions, popfield))
        makeCopies(companion->copies, writes);
    writes.apply();
}

} // namespace shell
