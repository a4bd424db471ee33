#pragma once

#include "platform/forms/prompts.hpp"

#include <functional>
#include <string>

namespace utilities {

/// What a run over many tables could not do. One table's trouble does not stop the run, but it is named at
/// the end.
class PassedOver {
public:
    /// `command` is what the clerk runs again once a table in use is free.
    PassedOver(forms::Prompts& prompts, std::string command)
        : prompts_(prompts), command_(std::move(command)) {}

    enum class Outcome { Done, InUse, Failed };

    /// Does the work, or notes under `name` why the table engine could not.
    Outcome attempt(const std::string& name, const std::function<void()>& work);

    bool any() const { return !lines_.empty(); }
    /// Lists them in a message that waits.
    void tell(const std::string& heading, const std::string& advice) const;

private:
    forms::Prompts& prompts_;
    std::string command_;
    std::string lines_;
};

} // namespace utilities
