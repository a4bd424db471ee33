#pragma once

#include <optional>
#include <string_view>

// An option table holds the allowed answers to the numbered questions (the "boxes") of a paper form. These
// tell the question from the name that a combo is bound to, in its very letter case; nothing for a name that
// belongs to none.
namespace pickers {

using Question = std::optional<int>;

/// For the fields of the accident report `oh1`.
Question accidentQuestion(std::string_view source);
/// For report variables, by the field of `oh1` that their name begins with.
Question accidentReportQuestion(std::string_view source);
Question culvertQuestion(std::string_view source);
Question cr86Question(std::string_view source);

} // namespace pickers
