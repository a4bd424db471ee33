/*
 * Derives a re-sorted variant of a picker from a copy of it.
 */
#include "shell/popups/twins.hpp"

#include <algorithm>

namespace shell {

Picker sortTwin(Picker picker, std::string name, std::string order, const std::vector<std::string>& first) {
    picker.name = std::move(name);
    picker.order = std::move(order);
    // Unlisted columns all rank first.size(), so they follow in their old order.
    std::ranges::stable_sort(picker.columns, {}, [&](const forms::Column& column) {
        return std::ranges::find(first, column.field) - first.begin();
    });
    return picker;
}

} // namespace shell
