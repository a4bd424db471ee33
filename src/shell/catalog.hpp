#pragma once

#include "platform/tables/finding.hpp"
#include "shell/call.hpp"
#include "shell/popups/dispatcher.hpp"
#include "shell/popups/picker.hpp"

#include <functional>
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

    /// What mends a table that lacks a field that this version needs: by default its files from one copy.
    using MissingFieldMend =
        std::function<tables::Finding::Mend(const tables::Path& table, const std::string& field)>;
    void mendMissingFieldsBy(MissingFieldMend mend) { missingFieldMend_ = std::move(mend); }
    tables::Finding::Mend mendOfMissingField(const tables::Path& table, const std::string& field) const {
        return missingFieldMend_ ? missingFieldMend_(table, field) : tables::Finding::Mend::RestoreFile;
    }

    const std::map<std::string, Picker, std::less<>>& pickers() const { return pickers_; }
    const std::map<std::string, Dispatcher, std::less<>>& dispatchers() const { return dispatchers_; }

private:
    std::map<std::string, Program, std::less<>> programs_;
    std::map<std::string, Picker, std::less<>> pickers_;
    std::map<std::string, Dispatcher, std::less<>> dispatchers_;
    MissingFieldMend missingFieldMend_;
};

} // namespace shell
