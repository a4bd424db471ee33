#pragma once

#include "pickers/work/combos/questions.hpp"
#include "platform/forms/grid/column.hpp"
#include "platform/forms/layout.hpp"

// Drop-down lists over a table, for the family's data-entry forms:
//
//     row(options("oh1.weather", "Weather:"), township("oh1.unit", "Township:"))
//
// They open no table: the form has the list's table open under its own name.
namespace pickers {

/// The declaration of a combo. The first column of the chosen row goes into its source.
struct Combo {
    std::string source;
    std::string caption;
    std::string table;
    std::vector<forms::Column> columns;
    /// Of an answer-code combo, which filters its table to that question for as long as it has the focus.
    Question (*question)(std::string_view source) = nullptr;
    /// Whether it can be typed into: it completes what is typed, and offers to add a new value to its table.
    bool typeAhead = false;

    operator forms::Item() const;
};

Combo township(std::string source = "OH1.UNIT", std::string caption = {});
/// The answers to a question of the accident report.
Combo options(std::string source = "oh1.severe", std::string caption = {});
/// The same for a report variable.
Combo sqlopt(std::string source = "severeb", std::string caption = {});
/// The same as `options`, with type-ahead.
Combo account(std::string source = "oh1.severe", std::string caption = {});
/// The answers to a question of the culvert inventory.
Combo cr87(std::string source = "culvert.roadid", std::string caption = {});
/// The answers to a question of the table `cr86`.
Combo cr86(std::string source = "cr86.one", std::string caption = {});

} // namespace pickers
