/*
 * Finds the first row whose names fit the target, resolves its settings and gate to a final route,
 * then runs the program or shows the refusal. Deciding is kept apart from acting, so routeFor()
 * can be asked without running anything.
 */
#include "shell/popups/dispatcher.hpp"

#include "shell/data/data_folder.hpp"

#include <algorithm>

namespace shell {
namespace {

Route decide(const Route& route, const tables::Workspace& workspace) {
    if (!route.choices.empty()) {
        // The search leaves out the last choice, so a miss ends exactly on it. With "A", "B" and
        // the fallback, the text "C" yields the third.
        const auto choice = std::ranges::find(route.choices.begin(), route.choices.end() - 1,
                                              workspace.text(route.setting), &Route::Choice::value);
        return decide(choice->route, workspace);
    }
    if (!route.gate.table.empty() && !tableExists(workspace, route.gate.table))
        return refusal(route.gate.message);
    return route;
}

} // namespace

Route::Route() = default;

Route::Route(const char* program, Gate gate) : program(program), gate(std::move(gate)) {}

Route refusal(std::string message) {
    Route route;
    route.refusal = std::move(message);
    return route;
}

// The fallback must be added last, because decide() relies on its place and ignores its empty
// value.
Route bySetting(std::string setting, std::vector<Route::Choice> choices, Route otherwise) {
    Route route;
    route.setting = std::move(setting);
    route.choices = std::move(choices);
    route.choices.push_back({{}, std::move(otherwise)});
    return route;
}

Route routeFor(const Dispatcher& dispatcher, const tables::Workspace& workspace, std::string_view popfield) {
    for (const Dispatcher::Row& row : dispatcher.rows)
        if (row.targets.matches(popfield))
            return decide(row.route, workspace);
    return refusal("Popup selection is not available for this field");
}

void dispatch(const Dispatcher& dispatcher, const Call& call) {
    const Route route = routeFor(dispatcher, call.workspace, call.popfield);
    if (!route.program.empty())
        call.run(route.program);
    else if (!route.refusal.empty())
        call.prompts().tell(route.refusal);
}

} // namespace shell
