#pragma once

#include "platform/tables/cursor.hpp"
#include "platform/tables/variables.hpp"

#include <list>

namespace tables {

/// The open tables of one form by alias, and its variables by name. A variable that the form has not
/// declared is looked for among the application's settings.
///
/// A name is either "alias.field", a field of that alias's current record, or a variable. Letter case does
/// not count. A missing alias, field or variable throws an `Error` that names it.
class Workspace {
public:
    explicit Workspace(Variables& settings) : settings_(settings) {}
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    /// Keeps the cursor open under `alias` for as long as the workspace lives.
    Cursor& add(std::string_view alias, Cursor cursor);
    bool isOpen(std::string_view alias) const;
    Cursor& cursor(std::string_view alias) const;
    std::vector<Cursor*> cursors() const;

    /// Lets somebody else's cursor answer to an alias for a while, in front of any that already does.
    class Loan {
    public:
        Loan(Workspace& workspace, std::string_view alias, Cursor& cursor);
        ~Loan();
        Loan(const Loan&) = delete;
        Loan& operator=(const Loan&) = delete;

    private:
        Workspace& workspace_;
    };

    void declare(std::string_view variable, Value value);
    void release(std::string_view variable);
    Variables& settings() const { return settings_; }

    bool has(std::string_view variable) const;
    Value get(std::string_view name) const;
    /// A variable that exists nowhere yet is declared here.
    void set(std::string_view name, const Value& value);
    /// A text without its trailing blanks; a variable that is not set counts as blank.
    std::string text(std::string_view name) const;
    double number(std::string_view name) const { return get(name).number(); }

private:
    struct Alias {
        std::string name;
        Cursor* cursor;
    };

    Cursor* find(std::string_view alias) const;

    Variables& settings_;
    Variables variables_;
    std::list<Cursor> owned_;
    std::vector<Alias> aliases_;
    std::vector<Alias> loans_;
};

/// "guard" of "guard.unit"; empty for the name of a variable.
std::string aliasOf(std::string_view name);
/// "unit" of "guard.unit".
std::string fieldOf(std::string_view name);

} // namespace tables
