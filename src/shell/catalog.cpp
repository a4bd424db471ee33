/*
 * Registers programs by name and finds them again. Pickers and dispatchers are stored twice: as a
 * description in a map of their own, and as a small program of the same name, so that callers run
 * them like anything else.
 */
#include "shell/catalog.hpp"

#include "shell/application.hpp"

#include <cassert>
#include <stdexcept>

namespace shell {

void Catalog::add(const std::string& name, Program program) {
    assert(!has(name) && "two programs of one name");
    programs_.emplace(name, std::move(program));
}

void Catalog::add(const Picker& picker) {
    pickers_.emplace(picker.name, picker);
    // The lambda keeps the name, not the picker, and looks the picker up in the application's
    // catalog at each call.
    add(picker.name, [name = picker.name](const Call& call) {
        runPicker(call.application.catalog().pickers().at(name), call);
    });
}

void Catalog::add(const Dispatcher& dispatcher) {
    dispatchers_.emplace(dispatcher.name, dispatcher);
    add(dispatcher.name, [name = dispatcher.name](const Call& call) {
        dispatch(call.application.catalog().dispatchers().at(name), call);
    });
}

bool Catalog::has(std::string_view name) const {
    return programs_.contains(name);
}

const Program& Catalog::program(std::string_view name) const {
    const auto found = programs_.find(name);
    if (found == programs_.end())
        throw std::runtime_error("The program " + std::string(name) + " does not exist.");
    return found->second;
}

} // namespace shell
