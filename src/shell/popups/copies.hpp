#pragma once

#include "platform/tables/workspace.hpp"

// The companion copies of a pick: values of the chosen row that go into the caller's record or variables.
namespace shell {

/// The writes of one pick. They are gathered first, so that a missing alias or field leaves nothing written.
///
/// A destination is "alias.field", or a bare name: a field of the target's own record when the target is a
/// field, and a variable when the target is a variable.
class Pick {
public:
    Pick(tables::Workspace& workspace, const tables::Cursor& chosen, const std::string& target);

    tables::Workspace& workspace;
    const tables::Cursor& chosen; ///< on the row that was picked

    /// What a destination holds, with the writes so far.
    tables::Value get(const std::string& destination) const;
    void set(const std::string& destination, const tables::Value& value);
    void apply();

private:
    std::string fullName(const std::string& destination) const;

    std::string alias_;
    tables::Row writes_;
};

struct Copy {
    using Source = std::function<tables::Value(const Pick&)>;
    using Condition = std::function<bool(const Pick&)>;

    std::string destination;
    Source source;
    std::vector<Condition> conditions;

    /// Only when the value is set: a text that is not blank, a number above zero.
    Copy whenSet() const;
    /// Only into a destination that is still blank or zero.
    Copy whenBlank() const;
    Copy when(Condition condition) const;
};

/// Made in their order, each seeing those before it.
using Copies = std::vector<Copy>;

/// From a column of the chosen row, of the same name unless another is given.
Copy copy(const std::string& destination, const std::string& column = {});
Copy constant(const std::string& destination, const tables::Value& value);
Copy computed(const std::string& destination, Copy::Source source);

/// From the columns of the same names.
Copies same(std::initializer_list<const char*> names);
Copies whenSet(Copies copies);
Copies whenBlank(Copies copies);
Copies without(Copies copies, std::string_view destination);
Copies operator+(Copies first, const Copies& then);
Copies operator+(Copies first, const Copy& then);

void makeCopies(const Copies& copies, Pick& pick);

} // namespace shell
