#pragma once

#include "shell/call.hpp"
#include "shell/popups/names.hpp"

namespace shell {

/// A sibling program's table that must be in the data folder, and what to say when it is not.
struct Gate {
    std::string table;
    std::string message;
};

/// What a dispatcher does for a target: runs a picker or program, says something, or goes by a setting.
/// An empty route does nothing, silently.
struct Route {
    struct Choice;

    Route();
    Route(const char* program, Gate gate = {});

    std::string program;
    Gate gate;
    std::string refusal;
    std::string setting;
    std::vector<Choice> choices; ///< the last stands for every other value
};

struct Route::Choice {
    std::string value;
    Route route;
};

Route refusal(std::string message);
/// Chooses by the text of a setting or variable; one that is not set counts as blank.
Route bySetting(std::string setting, std::vector<Route::Choice> choices, Route otherwise);

/// Chooses the picker for a target by its name. The first row that matches decides.
struct Dispatcher {
    struct Row {
        Names targets;
        Route route;
    };

    std::string name;
    std::vector<Row> rows;
};

/// Where the dispatcher sends `popfield`, with settings and gates decided: a program, a refusal or neither.
Route routeFor(const Dispatcher& dispatcher, const tables::Workspace& workspace, std::string_view popfield);

void dispatch(const Dispatcher& dispatcher, const Call& call);

} // namespace shell
