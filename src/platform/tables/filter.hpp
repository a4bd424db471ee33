#pragma once

#include "platform/tables/value.hpp"

#include <string>
#include <vector>

namespace tables {

/// A condition on records. Values never enter as expression text: each `?` stands for the next one.
///
///     Filter("UPPER(route) >= ? .AND. length > ?", {typed, 0})
///
/// Texts compare whole, in their letter case, with trailing blanks ignored.
class Filter {
public:
    Filter() = default; ///< passes every record
    Filter(std::string condition, std::vector<Value> values = {});
    Filter(const char* condition) : Filter(std::string(condition)) {}

    /// Narrows this filter to the records that pass `other` too.
    Filter& operator&=(const Filter& other);

    bool empty() const { return condition_.empty(); }
    const std::string& condition() const { return condition_; }
    const std::vector<Value>& values() const { return values_; }

    /// The condition with its values written out as constants, for the saved-filter table.
    std::string text() const;

private:
    std::string condition_;
    std::vector<Value> values_;
};

} // namespace tables
