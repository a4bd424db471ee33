/*
 * Turns a picked row into writes on the caller's records and variables. A Copy pairs a destination
 * with a source and conditions, and makeCopies() evaluates a list of them in order against a Pick.
 * The Pick queues the values, so later copies can read earlier ones. Nothing reaches the workspace
 * until apply(), which must be called last.
 */
#include "shell/popups/copies.hpp"

#include "platform/tables/text.hpp"

#include <algorithm>
#include <map>

using tables::Value;

namespace shell {

Pick::Pick(tables::Workspace& workspace, const tables::Cursor& chosen, const std::string& target)
    : workspace(workspace), chosen(chosen), alias_(tables::aliasOf(target)) {}

// For the target "road.code", the name "Town " becomes "road.town", while "guard.town" stays as it
// is. For a variable as target, "Town " becomes plain "town".
std::string Pick::fullName(const std::string& destination) const {
    const std::string name = tables::lower(tables::trimRight(destination));
    return alias_.empty() || !tables::aliasOf(name).empty() ? name : alias_ + "." + name;
}

// Searches backwards so that the latest of several writes to one name wins, and falls back to the
// workspace.
Value Pick::get(const std::string& destination) const {
    const std::string name = fullName(destination);
    for (auto write = writes_.rbegin(); write != writes_.rend(); ++write)
        if (write->first == name)
            return write->second;
    return workspace.get(name);
}

// Rounding here keeps later conditions true to the outcome: for a field with one decimal, 0.04 is
// queued as 0, so a whenBlank() copy may still fill it.
void Pick::set(const std::string& destination, const Value& value) {
    std::string name = fullName(destination);
    Value stored = value;
    if (const std::string alias = tables::aliasOf(name); !alias.empty()) {
        // Throws now, before anything is written, when there is no such field.
        const tables::Field& field = workspace.cursor(alias).field(tables::fieldOf(name));
        // A later copy reckons with what the field will hold.
        if (field.type == tables::FieldType::Numeric && value.type() == Value::Type::Number)
            stored = tables::roundTo(value.number(), field.decimals);
    }
    writes_.emplace_back(std::move(name), std::move(stored));
}

// Groups the fields by alias so that a record gets its values in one set(). Variables follow, and
// the queue is cleared at the end, so a second apply() writes nothing.
void Pick::apply() {
    std::map<std::string, tables::Row> records;
    for (const auto& [name, value] : writes_)
        if (const std::string alias = tables::aliasOf(name); !alias.empty())
            records[alias].emplace_back(tables::fieldOf(name), value);
    for (const auto& [alias, row] : records)
        workspace.cursor(alias).set(row);

    for (const auto& [name, value] : writes_)
        if (tables::aliasOf(name).empty())
            workspace.set(name, value);
    writes_.clear();
}

// Leaves this Copy as it is; conditions add up, and all must hold.
Copy Copy::when(Condition condition) const {
    Copy narrowed = *this;
    narrowed.conditions.push_back(std::move(condition));
    return narrowed;
}

// Runs the source once for the test and again for the value, so a source should have no side
// effects. Zero and negative numbers count as not set.
Copy Copy::whenSet() const {
    return when([source = source](const Pick& pick) {
        const Value value = source(pick);
        return value.type() == Value::Type::Number ? value.number() > 0 : !value.isBlank();
    });
}

// Reads through the queue, so of two such copies to one destination the first that fills it wins.
Copy Copy::whenBlank() const {
    return when([destination = destination](const Pick& pick) { return pick.get(destination).isBlank(); });
}

Copy computed(const std::string& destination, Copy::Source source) {
    return {destination, std::move(source)};
}

Copy copy(const std::string& destination, const std::string& column) {
    return computed(destination, [from = column.empty() ? tables::fieldOf(destination) : column](
                                     const Pick& pick) { return pick.chosen.get(from); });
}

Copy constant(const std::string& destination, const Value& value) {
    return computed(destination, [value](const Pick&) { return value; });
}

Copies same(std::initializer_list<const char*> names) {
    Copies copies;
    for (const char* name : names)
        copies.push_back(copy(name));
    return copies;
}

Copies whenSet(Copies copies) {
    for (Copy& one : copies)
        one = one.whenSet();
    return copies;
}

Copies whenBlank(Copies copies) {
    for (Copy& one : copies)
        one = one.whenBlank();
    return copies;
}

// Compares the spelling exactly, without the lowering and trimming that fullName() does.
Copies without(Copies copies, std::string_view destination) {
    std::erase_if(copies, [destination](const Copy& one) { return one.destination == destination; });
    return copies;
}

Copies operator+(Copies first, const Copies& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

Copies operator+(Copies first, const Copy& then) {
    first.push_back(then);
    return first;
}

void makeCopies(const Copies& copies, Pick& pick) {
    for (const Copy& one : copies)
        if (std::ranges::all_of(one.conditions, [&](const Copy::Condition& holds) { return holds(pick); }))
            pick.set(one.destination, one.source(pick));
}

} // namespace shell
