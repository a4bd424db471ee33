#pragma once

#include "platform/tables/view/editor.hpp"

namespace tables {

struct Cursor::State {
    explicit State(std::shared_ptr<Table> table, Rows::Selection selection = {})
        : rows(std::move(table), std::move(selection)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    Table& table() const { return rows.table(); }
    const Layout& layout() const { return table().layout(); }
    RecordView current() const { return rows.view(view.record()); }

    Rows rows;
    View view{rows};
    Editor editor{rows, view};

    // What was compiled for this cursor, by its text. A condition is kept with the values it last had.
    std::map<std::string, Term> expressions;
    std::map<std::string, std::pair<std::vector<Value>, Condition>> conditions;
};

} // namespace tables
