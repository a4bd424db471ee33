#pragma once

#include <algorithm>
#include <string>
#include <vector>

// A drop-down list whose entries stand for something is declared as a table with a member `choice`.
namespace shell {

template <class Entries>
std::vector<std::string> choicesOf(const Entries& entries) {
    std::vector<std::string> choices;
    choices.reserve(entries.size());
    for (const auto& entry : entries)
        choices.push_back(entry.choice);
    return choices;
}

/// The entry that the list stands on.
template <class Entries>
auto chosenOf(const Entries& entries, const std::string& choice) {
    return *std::ranges::find(entries, choice, &Entries::value_type::choice);
}

} // namespace shell
