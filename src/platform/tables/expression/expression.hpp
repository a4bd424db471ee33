#pragma once

#include "platform/tables/expression/term.hpp"
#include "platform/tables/filter.hpp"

namespace tables {

/// Compiles an index key, a condition or a report field for the records of `layout`, which must outlive the
/// result. Each `?` stands for the next of `values`. Throws an `Error` that quotes the expression.
Term compile(std::string_view expression, const Layout& layout, const std::vector<Value>& values = {});

Value evaluate(const Term& term, const RecordView& record);

/// A compiled filter.
class Condition {
public:
    Condition() = default; ///< passes every record
    Condition(const Filter& filter, const Layout& layout);

    bool passes(const RecordView& record) const { return !test_ || test_(record) != 0; }

private:
    Term::Number test_;
};

} // namespace tables
