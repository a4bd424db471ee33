#pragma once

#include "shell/call.hpp"
#include "shell/popups/dispatcher.hpp"
#include "shell/popups/picker.hpp"

#include <map>

namespace shell {

/// Every form, picker, dispatcher and program by name. It is how one folder reaches another's without
/// including it.
class Catalog {
public:
    void add(const std::string& name, Program program);
    void add(const Picker& picker);
    void add(const Dispatcher& dispatcher);

    bool has(std::string_view name) const;
    /// Throws, naming it, when there is no such program.
    const Program& program(std::string_view name) const;

    const std::map<std::string, Picker, std::less<>>& pickers() const { return pickers_; }
    const std::map<std::string, Dispatcher, std::less<>>& dispatchers() const { return dispatchers_; }

private:
    std::map<std::string, Program, std::less<>> programs_;
    std::map<std::string, Picker, std::less<>> pickers_;
    std::map<std::string, Dispatcher, std::less<>> dispatchers_;
};

} // namespace shell
