/*
 * Resolves a name in two ways: one with an alias before its point leads to a cursor, any other to
 * the form's own variables and then to the settings. Reads and writes share this split, and `find`
 * serves every lookup by alias.
 */
#include "platform/tables/workspace.hpp"

#include "platform/tables/error.hpp"
#include "platform/tables/text.hpp"

namespace tables {

// Splits at the first point only; ".unit" gives an empty alias and so counts as a variable.
std::string aliasOf(std::string_view name) {
    const auto point = name.find('.');
    return point == std::string_view::npos ? std::string() : lower(name.substr(0, point));
}

std::string fieldOf(std::string_view name) {
    // Without a point, `npos + 1` wraps to 0 and the whole name is kept.
    return trimRight(name.substr(name.find('.') + 1));
}

Cursor& Workspace::add(std::string_view alias, Cursor cursor) {
    // A list never moves its elements, so the pointers in `aliases_` stay valid as more cursors
    // are added.
    Cursor& kept = owned_.emplace_back(std::move(cursor));
    aliases_.push_back({lower(alias), &kept});
    return kept;
}

Cursor* Workspace::find(std::string_view alias) const {
    const std::string name = lower(alias);
    // Loans come first, and the newest entry wins within each list.
    for (const auto* known : {&loans_, &aliases_})
        for (auto entry = known->rbegin(); entry != known->rend(); ++entry)
            if (entry->name == name)
                return entry->cursor;
    return nullptr;
}

bool Workspace::isOpen(std::string_view alias) const {
    return find(alias) != nullptr;
}

Cursor& Workspace::cursor(std::string_view alias) const {
    if (Cursor* found = find(alias))
        return *found;
    throw Error("No table is open under the alias " + std::string(alias) + ".");
}

std::vector<Cursor*> Workspace::cursors() const {
    std::vector<Cursor*> all;
    all.reserve(aliases_.size());
    for (const Alias& alias : aliases_)
        all.push_back(alias.cursor);
    return all;
}

Workspace::Loan::Loan(Workspace& workspace, std::string_view alias, Cursor& cursor) : workspace_(workspace) {
    workspace_.loans_.push_back({lower(alias), &cursor});
}

Workspace::Loan::~Loan() {
    // Removes the newest loan, whichever it is, so loans must end in the reverse order of their
    // making.
    workspace_.loans_.pop_back();
}

void Workspace::declare(std::string_view variable, Value value) {
    variables_.set(variable, std::move(value));
}

void Workspace::release(std::string_view variable) {
    variables_.release(variable);
}

bool Workspace::has(std::string_view variable) const {
    return variables_.has(variable) || settings_.has(variable);
}

Value Workspace::get(std::string_view name) const {
    if (const std::string alias = aliasOf(name); !alias.empty())
        return cursor(alias).get(fieldOf(name));
    return variables_.has(name) ? variables_.get(name) : settings_.get(name);
}

void Workspace::set(std::string_view name, const Value& value) {
    // A setting is written only while no variable of the form hides it.
    if (const std::string alias = aliasOf(name); !alias.empty())
        cursor(alias).set(fieldOf(name), value);
    else if (!variables_.has(name) && settings_.has(name))
        settings_.set(name, value);
    else
        variables_.set(name, value);
}

std::string Workspace::text(std::string_view name) const {
    // A missing alias still throws, from `get`.
    if (aliasOf(name).empty() && !has(name))
        return {};
    const Value value = get(name);
    return value.isBlank() ? std::string() : trimRight(value.text());
}

} // namespace tables
