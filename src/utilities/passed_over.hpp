#pragma once

#include "platform/forms/prompts.hpp"
#include "platform/tables/error.hpp"
#include "platform/tables/finding.hpp"

#include <functional>
#include <string>

namespace utilities {

/// What a run over many tables could not do. One table's trouble does not stop the run, but it is named at
/// the end.
class PassedOver {
public:
    /// What mends a table that lacks a field that the work needs.
    using MissingFieldMend = std::function<tables::Finding::Mend(const tables::MissingField&)>;

    /// `command` is what the clerk runs again once a table in use is free. Without `missingFieldMend`, a
    /// table that lacks a field is sent to its files from one copy.
    PassedOver(forms::Prompts& prompts, std::string command, MissingFieldMend missingFieldMend = {})
        : prompts_(prompts), command_(std::move(command)), missingFieldMend_(std::move(missingFieldMend)) {}

    enum class Outcome { Done, InUse, Failed };

    /// Does the work, or notes under `name` why the table engine could not.
    Outcome attempt(const std::string& name, const std::function<void()>& work);

    bool any() const { return !lines_.empty(); }
    /// Lists them in a message that waits.
    void tell(const std::string& heading, const std::string& advice) const;

private:
    forms::Prompts& prompts_;
    std::string command_;
    MissingFieldMend missingFieldMend_;
    std::string lines_;
};

} // namespace utilities
